#pragma once

#include "ProgramIdentity.h"
#include "RichClient.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Asks the maker's update server whether a newer version of the running
// program is published and, when one is, offers to open the download of the
// setup in the web browser. Asynchronous: CheckUpdates returns at once, the
// answer is shown when the download completes. Each update command makes a
// new checker and holds it; destroying a checker abandons its download.
class cUpdate
{
public:
    explicit cUpdate(ProgramIdentity program);
    ~cUpdate();
    cUpdate(const cUpdate &) = delete;
    cUpdate &operator=(const cUpdate &) = delete;

    // Starts the download of the update description. Shows its own errors.
    void CheckUpdates(rc5::cConstructor &constructor);

    // Completion of the download: compares the published version of the
    // program's line with the version of its file on disk and asks or tells.
    // The error arguments are not examined; a failed download has no content
    // and ends without a message. Shows its own errors.
    void AsyncDLs_DownloadComplete(const QByteArray &content, qint32 errNum, const QString &errString);

    bool IsRunning() const { return m_download != nullptr; }
    // Address of the last request, query number included.
    QString RequestAddress() const { return m_requestAddress; }

    // Called after every completion, with or without a message.
    std::function<void()> Finished;

    // The server's base address, ending with "/": the program's constant,
    // or LUMO_UPDATE_URL when that is set.
    static QString BaseAddress();

    // How an address is handed to the system's default handler; the default
    // opens it through QDesktopServices. A null hook restores the default.
    using OpenUrlHook = std::function<void(const QUrl &)>;
    static void SetOpenUrlHook(OpenUrlHook hook);

private:
    void finish();

    ProgramIdentity m_program;
    std::shared_ptr<rc5::cDownload> m_download;
    std::shared_ptr<int> m_alive;
    QString m_requestAddress;
};
