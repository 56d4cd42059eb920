#include "worksheet/engine/SheetPrinter.h"

#include "preview/seal/SealedPage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QUrl>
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
    , m_profile((PrepareEngine(), new QWebEngineProfile(this)))
    , m_page(new SealedPage(m_profile, this))
{
    m_page->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    connect(m_page, &QWebEnginePage::loadFinished, this, &SheetPrinter::loaded);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, [this](const QString &, bool ok) {
        if (m_done)
            return;
        if (!ok)
            return fail(QStringLiteral("Das PDF konnte nicht erzeugt werden."));
        m_done = true;
        emit Finished(Outcome::Printed, m_detail);
    });
    // The script engine ends the page's process when the page's scripts
    // reach their memory limit; nothing else of an exercise page ends it.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return fail(QStringLiteral("Die Seite der Aufgabe wurde beendet."));
                fail(QString(), Outcome::OutOfMemory);
            });
}

void SheetPrinter::PrepareEngine()
{
    SealedPage::PrepareEngine({QStringLiteral("--js-flags=--max-old-space-size=%1").arg(ScriptMemoryMb)});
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
    // The page's folder holds what the export put there: the page, its
    // framework files and the document's pictures.
    const QUrl page = QUrl::fromLocalFile(job.page);
    m_page->Allow(page, {}, SealedPage::Pages::ShownOnly);
    m_page->load(page);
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

void SheetPrinter::fail(const QString &why, Outcome outcome)
{
    if (m_done)
        return;
    m_done = true;
    emit Finished(outcome, why);
}

} // namespace lumo
