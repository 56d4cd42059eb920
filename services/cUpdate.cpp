#include "services/cUpdate.h"

#include "services/FileVersion.h"
#include "platform/LumoError.h"
#include "services/LumoSite.h"
#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"
#include "services/UpdateDescription.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

namespace lumo {

namespace {

cUpdate::OpenUrlHook &openUrlHook()
{
    static cUpdate::OpenUrlHook hook;
    return hook;
}

void openUrl(const QUrl &url)
{
    if (openUrlHook())
        openUrlHook()(url);
    else
        QDesktopServices::openUrl(url);
}

// The update check's own short error box: no icon, the program title as
// window title, number, source with the procedure and line, description.
void showUpdateError(const ProgramIdentity &program, const LumoError &error, QStringView procedure)
{
    const QString text = QString::number(error.number()) + QStringLiteral("\r\n") + error.source()
        + procedure.toString() + QStringLiteral("0") + QStringLiteral("\r\n") + error.description();
    UserDialogs::instance().message(text, program.Title, UserDialogs::Icon::None);
}

template<typename F>
void reportingErrors(const ProgramIdentity &program, QStringView procedure, F &&f)
{
    try {
        f();
    } catch (...) {
        showUpdateError(program, LumoError::fromCurrent(program.Title), procedure);
    }
}

// The file that a description line names. One description serves the
// Windows and the Linux builds, so "LumoCode.exe" also names "LumoCode".
QString programFile(const QString &folder, const QString &name)
{
    const QString path = folder + name;
    if (!QFileInfo::exists(path) && name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        const QString withoutExtension = path.chopped(4);
        if (QFileInfo::exists(withoutExtension))
            return withoutExtension;
    }
    return path;
}

}

cUpdate::cUpdate(ProgramIdentity program, QString settingsStore)
    : m_program(std::move(program))
    , m_settingsStore(std::move(settingsStore))
    , m_alive(std::make_shared<int>(0))
{
}

cUpdate::~cUpdate()
{
    if (m_download) {
        try {
            m_download->Abort();
        } catch (...) {
        }
    }
}

QString cUpdate::BaseAddress(const QString &settingsStore)
{
    QString base = qEnvironmentVariable("LUMO_UPDATE_URL");
    if (base.isEmpty()) {
        const auto store = SettingsStore::Open(settingsStore);
        base = SettingsStore::ReadText(*store, QStringLiteral("Settings"), QStringLiteral("UpdateURL")).trimmed();
    }
    if (base.isEmpty())
        base = QString::fromUtf16(LumoSite::UpdateBaseAddress);
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

QString cUpdate::DownloadFailure(qint32 errNum, const QString &errString)
{
    // The download's numbers are the application's download error plus the
    // network error of Qt.
    switch (errNum - LumoErrors::Download) {
    case 0:
        return errString;
    case 1:
        return QStringLiteral("Der Server hat die Verbindung abgelehnt.");
    case 2:
        return QStringLiteral("Der Server hat die Verbindung vorzeitig beendet.");
    case 3:
        return QStringLiteral("Der Server wurde nicht gefunden.");
    case 4:
    case 5:
        return QStringLiteral("Der Server hat nicht rechtzeitig geantwortet.");
    case 6:
        return QStringLiteral("Eine sichere Verbindung zum Server war nicht möglich.");
    case 7:
    case 8:
    case 99:
        return QStringLiteral("Es besteht keine Netzwerkverbindung.");
    case 201:
        return QStringLiteral("Der Server verweigert den Zugriff.");
    case 203:
        return QStringLiteral("Der Server kennt die Datei nicht.");
    case LumoErrors::DownloadTooLarge - LumoErrors::Download:
    case LumoErrors::DownloadTimeLimit - LumoErrors::Download:
        return errString; // the download words its limits itself
    default:
        break;
    }
    return QStringLiteral("Fehler %1 beim Herunterladen.").arg(errNum);
}

QUrl cUpdate::SetupAddress(const QString &baseAddress, const QString &package)
{
#ifdef Q_OS_LINUX
    // A Linux system installs Debian packages, never the Windows setup;
    // without a package named, the update folder is the place to look.
    if (package.contains(QStringLiteral("://")))
        return QUrl(package);
    return QUrl(baseAddress + QStringLiteral("update/") + package);
#else
    Q_UNUSED(package);
    return QUrl(baseAddress + QStringLiteral("update/lumoupdate.exe"));
#endif
}

void cUpdate::SetOpenUrlHook(OpenUrlHook hook)
{
    openUrlHook() = std::move(hook);
}

void cUpdate::CheckUpdates(rc5::cConstructor &constructor)
{
    reportingErrors(m_program, u"/CheckUpdates.", [&] {
        if (m_download)
            m_download->Abort();
        m_download = constructor.Download();
        m_download->SetLimits(MaxDescriptionBytes, m_timeLimitMs);
        // The number only keeps caches from answering in place of the server.
        const int n = int(QRandomGenerator::global()->bounded(32000)) + 1;
        m_baseAddress = BaseAddress(m_settingsStore);
        m_requestAddress = m_baseAddress + QStringLiteral("update/lumo.update?") + QString::number(n);
        std::weak_ptr<int> alive = m_alive;
        m_download->Download(m_requestAddress,
                             [this, alive](const QByteArray &content, qint32 errNum, const QString &errText) {
                                 if (alive.lock())
                                     AsyncDLs_DownloadComplete(content, errNum, errText);
                             });
    });
}

void cUpdate::AsyncDLs_DownloadComplete(const QByteArray &content, qint32 errNum, const QString &errString)
{
    reportingErrors(m_program, u"/DownloadComplete.", [&] {
        const QString title = m_program.Title + QStringLiteral(": Auf Update prüfen...");
        // The user asked: a check that ends without an answer says why.
        if (errNum != 0) {
            reportFailure(DownloadFailure(errNum, errString));
            return;
        }
        QString failure;
        const auto published = ParseUpdateDescription(content, m_program.ExeName, &failure);
        if (!published) {
            reportFailure(failure);
            return;
        }
        const QString path = programFile(m_program.Folder, published->File);
        FileVersion::FileRead read = FileVersion::FileRead::Missing;
        const FileVersion local = FileVersion::OfFile(path, &read);
        if (read == FileVersion::FileRead::NotAFile) {
            reportFailure(QStringLiteral("%1 neben dem Programm ist keine gewöhnliche Datei.")
                              .arg(QuotedForMessage(QFileInfo(path).fileName())));
            return;
        }
        if (read == FileVersion::FileRead::TooLarge) {
            reportFailure(QStringLiteral("%1 neben dem Programm ist zu groß für eine Programmdatei.")
                              .arg(QuotedForMessage(QFileInfo(path).fileName())));
            return;
        }

        if (published->Version > local) {
            const QString question = QStringLiteral("Auf ") + QString::fromUtf16(LumoSite::DisplayName)
                + QStringLiteral(" ist eine neue Version dieser Software vorhanden. ")
                + QStringLiteral("Möchten Sie das Setup für diese neue Version hrunterladen?")
                + QStringLiteral("\r\n")
                + QStringLiteral("Bevor Sie das Setup starten, sollten Sie alle Lumo-Programme beenden!");
            const auto answer = UserDialogs::instance().message(question, title, UserDialogs::Icon::Question,
                                                                UserDialogs::Buttons::YesNo, UserDialogs::Answer::Yes);
            if (answer == UserDialogs::Answer::Yes)
                openUrl(SetupAddress(m_baseAddress.isEmpty() ? BaseAddress(m_settingsStore) : m_baseAddress,
                                     published->Package));
        } else {
            UserDialogs::instance().message(m_program.Title + QStringLiteral(" ist aktuell!"), title,
                                            UserDialogs::Icon::Information);
        }
    });
    finish();
}

void cUpdate::reportFailure(const QString &reason)
{
    QString address = m_requestAddress;
    address.truncate(address.indexOf(u'?'));
    UserDialogs::instance().message(QStringLiteral("Die Update-Information konnte nicht geladen werden: ") + reason
                                        + QStringLiteral("\r\n") + QStringLiteral("Adresse: ") + address,
                                    m_program.Title + QStringLiteral(": Auf Update prüfen..."),
                                    UserDialogs::Icon::Warning);
}

namespace {
// Holds a download until control is back in the event loop. When the program
// ends first, the pending event is destroyed while Qt holds its event list
// locked, and destroying the network manager there would wait for that same
// lock forever; the object is left to the process's end instead.
struct RetiredDownload
{
    std::shared_ptr<rc5::cDownload> download;

    ~RetiredDownload()
    {
        if (download && QCoreApplication::closingDown())
            new std::shared_ptr<rc5::cDownload>(std::move(download));
    }
};
}

void cUpdate::finish()
{
    // The download object is still running the completion that called us;
    // it is let go once control is back in the event loop.
    if (m_download && QCoreApplication::instance()) {
        auto retired = std::make_shared<RetiredDownload>();
        retired->download = std::move(m_download);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [retired] {}, Qt::QueuedConnection);
    }
    m_download.reset();
    if (Finished)
        Finished();
}

} // namespace lumo
