/*
 * Implements downloads with one QNetworkAccessManager, made on first use, and at most one tracked
 * reply. Download wires up the reply's signals: readyRead moves data into a shared buffer, a
 * header check and a one-shot timer enforce the limits, and finished turns the outcome into one
 * completion call. Limits and aborts are recorded as dynamic properties on the reply, and the
 * handlers read them to decide what to report.
 */
#include "platform/rc5/HttpDownload.h"
#include "platform/LumoError.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QLocale>
#include <QTimer>

#include <memory>
#include <QUrl>

namespace lumo {

namespace {
constexpr int TransferTimeoutMs = 30000;

// Ends a running reply because it passed a limit; its completion reports the
// limit instead of the network's cancellation.
void stopAtLimit(QNetworkReply *reply, qint32 number, const QString &text)
{
    // A reply that has already finished, or has already recorded a limit, is left alone, so the
    // first limit reached is the one reported.
    if (!reply->isRunning() || reply->property("lumoLimit").isValid())
        return;
    reply->setProperty("lumoLimit", number);
    reply->setProperty("lumoLimitText", text);
    reply->abort();
}
}

HttpDownload::HttpDownload() = default;

HttpDownload::~HttpDownload()
{
    Abort();
}

void HttpDownload::Download(const QString &url, Completion completion)
{
    // Starting a new download cancels the running one without calling its completion.
    Abort();
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    // fromUserInput accepts loose input, turning a bare host such as example.org into an http
    // address; only input it cannot make valid takes the error path.
    const QUrl address = QUrl::fromUserInput(url);
    if (!address.isValid()) {
        // Report asynchronously like every other outcome.
        QTimer::singleShot(0, m_manager.get(), [completion, url] {
            if (completion)
                completion({}, LumoErrors::Download, QStringLiteral("Ungültige Adresse: ") + url);
        });
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Lumo/" LUMO_VERSION));
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    // The content is taken as it arrives, so that a limit holds for what is
    // kept rather than for what Qt buffers.
    auto content = std::make_shared<QByteArray>();
    // The limits are copied here, so a SetLimits call during a transfer leaves that transfer
    // unchanged.
    const qint64 maxBytes = m_maxBytes;
    const auto tooLarge = [reply, maxBytes] {
        stopAtLimit(reply, LumoErrors::DownloadTooLarge,
                    QStringLiteral("Die Antwort ist zu groß (mehr als %1 KB).").arg(maxBytes / 1024));
    };
    const auto take = [reply, content, maxBytes, tooLarge] {
        if (reply->property("lumoLimit").isValid())
            return;
        content->append(reply->readAll());
        // With maxBytes 1024, a running total of 1500 bytes clears the buffer and stops the reply,
        // and the completion later receives no content.
        if (maxBytes > 0 && content->size() > maxBytes) {
            content->clear();
            tooLarge();
        }
    };
    if (maxBytes > 0) {
        // A declared Content-Length above the limit stops the download before any of the body is
        // kept.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, tooLarge] {
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (announced.isValid() && announced.toLongLong() > maxBytes)
                tooLarge();
        });
    }
    QObject::connect(reply, &QIODevice::readyRead, reply, take);
    if (m_totalMs > 0) {
        const int totalMs = m_totalMs;
        QTimer::singleShot(totalMs, reply, [reply, totalMs] {
            stopAtLimit(reply, LumoErrors::DownloadTimeLimit,
                        QStringLiteral("Zeitüberschreitung: Die Übertragung hat länger als %1 Sekunden gedauert.")
                            .arg(QLocale(QLocale::German).toString(totalMs / 1000.0, 'g', 3)));
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, completion, content, take] {
        reply->deleteLater();
        if (m_reply == reply)
            m_reply.clear();
        // Set by Abort, which the destructor and every new Download call, so a cancelled reply
        // reports nothing.
        if (reply->property("lumoAborted").toBool())
            return;
        // Takes whatever arrived after the last readyRead, so the content is complete before it is
        // handed over.
        take();
        qint32 number = 0;
        QString text;
        if (reply->property("lumoLimit").isValid()) {
            number = reply->property("lumoLimit").toInt();
            text = reply->property("lumoLimitText").toString();
        } else if (reply->error() != QNetworkReply::NoError) {
            // Qt's error code is added to the Download base: ContentNotFoundError (203) gives
            // LumoErrors::Download + 203.
            number = LumoErrors::Download + int(reply->error());
            text = reply->errorString();
        }
        if (completion)
            completion(number == 0 ? *content : QByteArray(), number, text);
    });
}

void HttpDownload::SetLimits(qint64 maxBytes, int totalMs)
{
    // Negative values become 0, which means no limit.
    m_maxBytes = qMax<qint64>(0, maxBytes);
    m_totalMs = qMax(0, totalMs);
}

void HttpDownload::Abort()
{
    if (m_reply) {
        // The pointer is cleared and the flag is set before abort(), so the finished handler,
        // whenever it runs, sees the flag and skips the completion.
        QNetworkReply *reply = m_reply;
        m_reply.clear();
        reply->setProperty("lumoAborted", true);
        reply->abort();
    }
}

bool HttpDownload::IsRunning() const
{
    // QPointer turns null once the reply is deleted, so this is false after a finished reply has
    // been cleaned up.
    return m_reply && m_reply->isRunning();
}

extern "C" __attribute__((visibility("default"))) rc5::cDownload *RC5_NewDownload()
{
    // Exported for the factory, which looks it up by name in this module; the caller owns the new
    // object.
    return new HttpDownload();
}

} // namespace lumo
