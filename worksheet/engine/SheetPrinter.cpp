#include "worksheet/engine/SheetPrinter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace lumo {

namespace {

QString resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/lumo/worksheet/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A JavaScript string literal of any text.
QString jsString(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

SheetPrinter::SheetPrinter(QObject *parent)
    : QObject(parent)
    // Off the record: no cache or cookies of a sheet stay behind.
    , m_profile(new QWebEngineProfile(this))
    , m_page(new QWebEnginePage(m_profile, this))
{
    QWebEngineSettings *settings = m_page->settings();
    // The page is a local file; it has no business elsewhere.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    connect(m_page, &QWebEnginePage::loadFinished, this, &SheetPrinter::loaded);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, [this](const QString &, bool ok) {
        if (m_done)
            return;
        if (!ok)
            return fail(QStringLiteral("Das PDF konnte nicht erzeugt werden."));
        m_done = true;
        emit Finished(true, m_detail);
    });
}

SheetPrinter::~SheetPrinter()
{
    // The page must go before its profile.
    delete m_page;
}

QString SheetPrinter::DriverScript()
{
    return resourceText(QStringLiteral("sheet.js"));
}

QString SheetPrinter::PrintStyleSheet()
{
    return resourceText(QStringLiteral("sheet.css"));
}

void SheetPrinter::Print(const Job &job)
{
    m_job = job;
    m_done = false;
    QWebEngineScript seeded;
    seeded.setName(QStringLiteral("lumo-worksheet"));
    seeded.setInjectionPoint(QWebEngineScript::DocumentCreation);
    seeded.setWorldId(QWebEngineScript::MainWorld);
    seeded.setRunsOnSubFrames(false);
    seeded.setSourceCode(DriverScript() + QStringLiteral("\nlumoSheet.seed(%1);\n").arg(job.seed));
    m_page->scripts().clear();
    m_page->scripts().insert(seeded);
    m_page->load(QUrl::fromLocalFile(job.page));
}

void SheetPrinter::loaded(bool ok)
{
    if (m_done)
        return;
    if (!ok)
        return fail(QStringLiteral("Die Seite der Aufgabe lässt sich nicht laden."));
    const QString call = QStringLiteral("lumoSheet.build({copies: %1, key: %2, seed: %3, space: %4, css: %5})")
                             .arg(m_job.copies)
                             .arg(m_job.key ? QStringLiteral("true") : QStringLiteral("false"))
                             .arg(m_job.seed)
                             .arg(m_job.space)
                             .arg(jsString(PrintStyleSheet()));
    // The page starts its exercise on load (possibly after a zero timeout):
    // the sheet is built after that, from the same stream of random numbers.
    QTimer::singleShot(0, this, [this, call] {
        m_page->runJavaScript(call, [this](const QVariant &result) { built(result.toString()); });
    });
}

void SheetPrinter::built(const QString &json)
{
    if (m_done)
        return;
    const QJsonObject result = QJsonDocument::fromJson(json.toUtf8()).object();
    if (json.isEmpty() || result.isEmpty())
        return fail(QStringLiteral("Das Script der Seite hat kein Arbeitsblatt ergeben."));
    if (result.contains(QStringLiteral("error")))
        return fail(result.value(QStringLiteral("error")).toString());
    m_detail = json;
    waitForPictures(200);
}

void SheetPrinter::waitForPictures(int attemptsLeft)
{
    m_page->runJavaScript(QStringLiteral("lumoSheet.ready()"), [this, attemptsLeft](const QVariant &ready) {
        if (m_done)
            return;
        // A picture that never finishes is printed as it stands after ten seconds.
        if (!ready.toBool() && attemptsLeft > 0) {
            QTimer::singleShot(50, this, [this, attemptsLeft] { waitForPictures(attemptsLeft - 1); });
            return;
        }
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                 QPageLayout::Millimeter);
        m_page->printToPdf(m_job.pdf, layout);
    });
}

void SheetPrinter::fail(const QString &why)
{
    if (m_done)
        return;
    m_done = true;
    emit Finished(false, why);
}

} // namespace lumo
