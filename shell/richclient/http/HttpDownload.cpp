/*
 * Runs one HTTP GET at a time through a network manager made on first use. When the reply
 * finishes, it hands the body, an error number and an error text to the completion. Starting a new
 * download or destroying the object aborts the current reply, and an aborted reply never calls its
 * completion.
 */
#include "HttpDownload.h"
#include "LumoError.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int TransferTimeoutMs = 30000;
}

HttpDownload::HttpDownload() = default;

HttpDownload::~HttpDownload()
{
    Abort();
}

void HttpDownload::Download(const QString &url, Completion completion)
{
    Abort();
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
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
    // The reply gives up after 30 seconds without transferred data, and redirects are followed
    // except from HTTPS to HTTP.
    request.setTransferTimeout(TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Lumo/" LUMO_VERSION));
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, completion] {
        reply->deleteLater();
        // A later Download may already have replaced m_reply, so only the current reply clears it.
        if (m_reply == reply)
            m_reply.clear();
        // Abort sets this property because abort still emits finished; the check keeps the
        // completion from running.
        if (reply->property("lumoAborted").toBool())
            return;
        const QByteArray content = reply->readAll();
        qint32 number = 0;
        QString text;
        if (reply->error() != QNetworkReply::NoError) {
            // The number is LumoErrors::Download plus Qt's network error, which
            // cUpdate::DownloadFailure takes apart again; on an error the content passed on is
            // empty.
            number = LumoErrors::Download + int(reply->error());
            text = reply->errorString();
        }
        if (completion)
            completion(number == 0 ? content : QByteArray(), number, text);
    });
}

void HttpDownload::Abort()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply.clear();
        reply->setProperty("lumoAborted", true);
        reply->abort();
    }
}

bool HttpDownload::IsRunning() const
{
    return m_reply && m_reply->isRunning();
}

extern "C" __attribute__((visibility("default"))) rc5::cDownload *RC5_NewDownload()
{
    return new HttpDownload();
}
