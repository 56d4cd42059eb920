#pragma once

#include "services/ProgramIdentity.h"
#include "platform/rc5/RichClient.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace lumo {

// Asks the update server whether a newer version of the running program is
// published and, when one is, offers to open the download in the web
// browser: the setup on Windows, the Debian package that the description
// names on Linux. Asynchronous: CheckUpdates returns at once, the answer is
// shown when the download completes; a description that cannot be loaded
// is reported. The description comes from the network and is not trusted:
// its download is limited in size and time, the file its line names must
// lie beside the program, and every check that ends without an answer says
// why. Each update command makes a new checker and holds it; destroying a
// checker abandons its download.
class cUpdate
{
public:
    // settingsStore: the settings file whose "Settings/UpdateURL" names the
    // server (empty: the user's store).
    explicit cUpdate(ProgramIdentity program, QString settingsStore = {});
    ~cUpdate();
    cUpdate(const cUpdate &) = delete;
    cUpdate &operator=(const cUpdate &) = delete;

    // Starts the download of the update description. Shows its own errors.
    void CheckUpdates(rc5::cConstructor &constructor);

    // Completion of the download: compares the published version of the
    // program's line with the version of its file on disk and asks or tells.
    // A failed download (errNum not 0) is reported in German. Shows its own
    // errors.
    void AsyncDLs_DownloadComplete(const QByteArray &content, qint32 errNum, const QString &errString);

    bool IsRunning() const { return m_download != nullptr; }

    // An update description is a few lines; anything larger is not one.
    static constexpr qint64 MaxDescriptionBytes = 64 * 1024;
    // The whole download, however slowly the server sends.
    static constexpr int DefaultTimeLimitMs = 30000;
    // For the downloads started afterwards.
    void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    // Address of the last request, query number included.
    QString RequestAddress() const { return m_requestAddress; }

    // Called after every completion, with or without a message.
    std::function<void()> Finished;

    // The server's base address, ending with "/": LUMO_UPDATE_URL when that
    // is set, else the setting "UpdateURL" of the shared section "Settings"
    // in the store (so that a school can use a server of its own), else the
    // program's constant.
    static QString BaseAddress(const QString &settingsStore = {});
    // The German reason of a failed download, by the download's error
    // number.
    static QString DownloadFailure(qint32 errNum, const QString &errString);
    // What the answer Yes opens for a published program.
    static QUrl SetupAddress(const QString &baseAddress, const QString &package);

    // How an address is handed to the system's default handler; the default
    // opens it through QDesktopServices. A null hook restores the default.
    using OpenUrlHook = std::function<void(const QUrl &)>;
    static void SetOpenUrlHook(OpenUrlHook hook);

private:
    void finish();
    void reportFailure(const QString &reason);

    ProgramIdentity m_program;
    QString m_settingsStore;
    QString m_baseAddress;
    std::shared_ptr<rc5::cDownload> m_download;
    std::shared_ptr<int> m_alive;
    QString m_requestAddress;
    int m_timeLimitMs = DefaultTimeLimitMs;
};

} // namespace lumo
