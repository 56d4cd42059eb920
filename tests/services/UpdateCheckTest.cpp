/*
 * Drives cUpdate against LocalHttpServer while RecordingDialogs answers and records the message
 * boxes. Each test writes a program file with a version note into a temporary folder, sets the
 * server's answer and runs a check inside its own event loop. It then inspects the single box
 * shown, the request target and any URL passed to the open-URL hook. SetUp points the update
 * address at the server through LUMO_UPDATE_URL and replaces the URL opener; TearDown undoes both.
 * The cases cover how a description is read, how versions compare, which names count as a file
 * beside the program, and how oversized, endless, slow or refused answers end.
 */
#include "LocalHttpServer.h"
#include "RecordingDialogs.h"

#include "platform/LumoError.h"
#include "services/FileVersion.h"
#include "services/cUpdate.h"
#include "platform/modRC5.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace lumo {

namespace {

const QString exeName = QStringLiteral("LumoTest");
const QString title = QStringLiteral("LumoTest");
const QString updateTitle = QStringLiteral("LumoTest: Auf Update prüfen...");
const QString question = QStringLiteral(
    "Auf lumo.example.org ist eine neue Version dieser Software vorhanden. "
    "Möchten Sie das Setup für diese neue Version hrunterladen?\r\n"
    "Bevor Sie das Setup starten, sollten Sie alle Lumo-Programme beenden!");

// A program file as the build writes it: some bytes, the version note, more bytes.
void writeProgramFile(const QString &path, const QByteArray &version)
{
    // 4096 filler bytes come before the note, so it does not sit at the start of the file; the NUL
    // ends the version as the reader expects.
    QByteArray bytes(4096, '\x7f');
    // An empty version writes no note, and the file then reads as 0.0.0.0.
    if (!version.isEmpty())
        bytes += QByteArray("LUMO-FILE-") + "VERSION:" + version + '\0';
    bytes += QByteArray(1000, '\0');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class UpdateCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.Start());
        // Every check in this fixture asks the local server; tests that read the address from a
        // settings file unset the variable again.
        qputenv("LUMO_UPDATE_URL", server.BaseAddress().toUtf8());
        // URLs are recorded, never opened.
        cUpdate::SetOpenUrlHook([this](const QUrl &url) { opened << url; });
    }
    void TearDown() override
    {
        cUpdate::SetOpenUrlHook(nullptr);
        qunsetenv("LUMO_UPDATE_URL");
    }

    ProgramIdentity program() const
    {
        // Folder with trailing slash and no description.
        return ProgramIdentity{title, exeName, dir.path() + u'/', QString()};
    }

    // Runs one check to its end; false when it never finished.
    bool check(cUpdate &update)
    {
        // Tells a check that called Finished apart from one the 15-second timer gave up on.
        bool finished = false;
        QEventLoop loop;
        update.Finished = [&] {
            finished = true;
            loop.quit();
        };
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        // The loop is entered only when Finished has not been called yet and the check is still
        // running, so a check that is already done does not wait out the 15 seconds.
        update.CheckUpdates(RC5());
        if (!finished && update.IsRunning())
            loop.exec();
        return finished;
    }

    bool check()
    {
        cUpdate update(program());
        return check(update);
    }

    QTemporaryDir dir;
    LocalHttpServer server;
    RecordingDialogs dialogs;
    QList<QUrl> opened;
};

struct Case
{
    const char *name;
    QByteArray description; // the update description as served
    QByteArray local;       // version note of the local program file; empty: no note
    enum { Failure, Newer, Current } expected;
    // Expected reason text, used only when the case expects Failure.
    const char *failure = ""; // the reason the check names
};

const QString failurePrefix = QStringLiteral("Die Update-Information konnte nicht geladen werden: ");

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

const char *const noLines = "Die Datei ist keine Update-Beschreibung (ihre Zeilen sind nicht mit CR LF getrennt).";

// A description of exactly size bytes: comment lines, then the line.
QByteArray padded(const QByteArray &line, qsizetype size)
{
    // Adds 32-byte comment lines (30 '#' plus CR LF) while one more still leaves 40 bytes spare,
    // then one sized line. For size 65536 and an 18-byte line: the loop stops at 65504 bytes, the
    // last comment gets 65536 - 65504 - 18 - 2 = 12 '#', and the total is exactly 65536. The
    // 40-byte margin keeps that last count above 6.
    QByteArray text;
    while (text.size() + line.size() + 40 < size)
        text += QByteArray(30, '#') + "\r\n";
    text += QByteArray(size - text.size() - line.size() - 2, '#') + "\r\n" + line;
    return text;
}

class UpdateCases : public UpdateCheck, public ::testing::WithParamInterface<Case>
{
};

TEST_P(UpdateCases, AnswersAsTheVersionsSay)
{
    const Case &c = GetParam();
    writeProgramFile(dir.filePath(exeName), c.local);
    server.SetAnswer(200, c.description);
    // No is answered, so even a newer version opens nothing.
    dialogs.questionAnswer = UserDialogs::Answer::No;

    ASSERT_TRUE(check());

    // Each check sends exactly one request.
    ASSERT_EQ(server.Requests().size(), 1);
    switch (c.expected) {
    case Case::Failure:
        ASSERT_EQ(dialogs.messages.size(), 1);
        // A failure box reads the prefix, the reason, CR LF and "Adresse: " with the description's
        // address without its query.
        EXPECT_EQ(dialogs.messages[0].text, failurePrefix + QString::fromUtf8(c.failure) + QStringLiteral("\r\nAdresse: ")
                                                + server.BaseAddress() + QStringLiteral("update/lumo.update"));
        EXPECT_EQ(dialogs.messages[0].title, updateTitle);
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Warning);
        break;
    case Case::Newer:
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, question);
        EXPECT_EQ(dialogs.messages[0].title, updateTitle);
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Question);
        EXPECT_EQ(dialogs.messages[0].buttons, UserDialogs::Buttons::YesNo);
        break;
    case Case::Current:
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("LumoTest ist aktuell!"));
        EXPECT_EQ(dialogs.messages[0].title, updateTitle);
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Information);
        EXPECT_EQ(dialogs.messages[0].buttons, UserDialogs::Buttons::Ok);
        break;
    }
    EXPECT_TRUE(opened.isEmpty()); // answered No
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, UpdateCases,
    ::testing::Values(
        Case{"Newer", "LumoCalc:9.0.0.0\r\nLumoTest:1.0.10.0\r\nLumoQuiz:9.0.0.0\r\n", "1.0.9.0", Case::Newer},
        Case{"Equal", "LumoTest:1.0.4.0\r\n", "1.0.4.0", Case::Current},
        Case{"Older", "LumoTest:1.0.3.9\r\n", "1.0.4.0", Case::Current},
        Case{"ShorterIsNewer", "LumoTest:1.1\r\n", "1.0.5.3", Case::Newer},
        Case{"EmptyPartIsZero", "LumoTest:1..5\r\n", "1.0.4.0", Case::Newer},
        Case{"EmptyPartEqual", "LumoTest:1..5\r\n", "1.0.5.0", Case::Current},
        Case{"BlanksIgnored", "LumoTest: 1 . 0 . 1 0 . 0 \r\n", "1.0.9.0", Case::Newer},
        Case{"SingleNumber", "LumoTest:2\r\n", "1.0.0.0", Case::Current},
        Case{"SingleNumberAgainstNoNote", "LumoTest:2\r\n", "", Case::Current},
        Case{"NoNoteIsZero", "LumoTest:0.0.0.1\r\n", "", Case::Newer},
        Case{"NoCrLf", "LumoTest:9.0.0.0", "1.0.0.0", Case::Failure, noLines},
        Case{"LineFeedsOnly", "LumoCalc:1.0.0.0\nLumoTest:9.0.0.0\n", "1.0.0.0", Case::Failure, noLines},
        Case{"NoMatchingLine", "LumoCalc:9.0.0.0\r\nLumoQuiz:9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Update-Beschreibung enthält keine Zeile für LumoTest."},
        Case{"OtherLetterCase", "lumotest:2.0.0.0\r\n", "1.0.0.0", Case::Newer},
        Case{"NoColon", "LumoTest 9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Version: „LumoTest 9.0.0.0“"},
        Case{"FirstMatchingLineCounts", "LumoTest:1.0.0.0\r\nLumoTest:9.0.0.0\r\n", "1.0.0.0", Case::Current},
        Case{"SingleBytePage", "\xe4nderungen \x80\r\nLumoTest:1.0.1.0\r\n", "1.0.0.0", Case::Newer},
        Case{"WindowsFileName", "LumoTest.exe:1.0.0.0\r\n", "1.0.0.0", Case::Current},
        Case{"WindowsExtensionInCapitals", "LumoTest.EXE:1.0.0.0\r\n", "1.0.0.0", Case::Current},
        Case{"Empty", "", "1.0.0.0", Case::Failure, "Der Server hat eine leere Datei geliefert."},
        // The file a line names lies beside the program, nowhere else.
        Case{"UpIntoTheSystem", "RC5/../../../../dev/LumoTest:9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Datei neben dem Programm: „RC5/../../../../dev/LumoTest“"},
        Case{"ParentFolder", "../LumoTest:9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Datei neben dem Programm: „../LumoTest“"},
        Case{"WindowsParentFolder", "RC5\\..\\LumoTest:9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Datei neben dem Programm: „RC5\\..\\LumoTest“"},
        Case{"AbsolutePath", "/usr/bin/LumoTest:9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Datei neben dem Programm: „/usr/bin/LumoTest“"},
        Case{"SubFolder", "RC5/LumoTest:9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Datei neben dem Programm: „RC5/LumoTest“"},
        Case{"NoFileName", " :9.0.0.0 LumoTest\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Datei neben dem Programm: „“"},
        Case{"LongNameCut", "LumoTest/" + QByteArray(200, 'x') + ":9.0.0.0\r\n", "1.0.0.0", Case::Failure,
             "Die Zeile für LumoTest nennt keine Datei neben dem Programm: „LumoTest/"
             "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…“"},
        // At most 64 KB are taken.
        Case{"LargestDescription", padded("LumoTest:1.0.0.0\r\n", 64 * 1024), "1.0.0.0", Case::Current},
        Case{"DescriptionTooLarge", padded("LumoTest:1.0.0.0\r\n", 64 * 1024 + 1), "1.0.0.0", Case::Failure,
             "Die Antwort ist zu groß (mehr als 64 KB)."}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST_F(UpdateCheck, YesOpensTheDownloadOfThisSystem)
{
    writeProgramFile(dir.filePath(exeName), "1.0.0.0");
    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    struct Case
    {
        const char *name;
        QByteArray line;
        QString onLinux; // what Linux opens, after the base address
    };
    // A third field names the package; on Linux a bare package name is opened under "update/", and
    // without one the folder itself is opened.
    const Case cases[] = {
        {"package named", "LumoTest.exe:1.0.1.0:lumo_1.0.1_amd64.deb\r\n",
         QStringLiteral("update/lumo_1.0.1_amd64.deb")},
        {"package with blanks around", "LumoTest:1.0.1.0 : lumo_1.0.1_amd64.deb \r\n",
         QStringLiteral("update/lumo_1.0.1_amd64.deb")},
        {"no package named: the update folder", "LumoTest:1.0.1.0\r\n", QStringLiteral("update/")},
    };
    for (const Case &c : cases) {
        // The same fixture serves every case, so earlier URLs are cleared first.
        opened.clear();
        server.SetAnswer(200, c.line);
        ASSERT_TRUE(check()) << c.name;
        ASSERT_EQ(opened.size(), 1) << c.name;
#ifdef Q_OS_LINUX
        EXPECT_EQ(opened[0].toString(), server.BaseAddress() + c.onLinux) << c.name;
#else
        EXPECT_EQ(opened[0].toString(), server.BaseAddress() + QStringLiteral("update/lumoupdate.exe")) << c.name;
#endif
    }
#ifdef Q_OS_LINUX
    opened.clear();
    // On Linux a full address in the third field is opened as it stands.
    server.SetAnswer(200, "LumoTest:1.0.1.0:https://schule.example.net/lumo/lumo_1.0.1_amd64.deb\r\n");
    ASSERT_TRUE(check());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://schule.example.net/lumo/lumo_1.0.1_amd64.deb"));
#endif
}

TEST_F(UpdateCheck, MissingProgramFileCountsAsZero)
{
    server.SetAnswer(200, "LumoTest:1.0.0.0\r\n");
    dialogs.questionAnswer = UserDialogs::Answer::No;
    ASSERT_TRUE(check());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Question);
}

TEST_F(UpdateCheck, ADescriptionThatCannotBeLoadedIsReportedInGerman)
{
    writeProgramFile(dir.filePath(exeName), "1.0.0.0");
    const QString address = QStringLiteral("\r\nAdresse: ") + server.BaseAddress() + QStringLiteral("update/lumo.update");
    const QString prefix = QStringLiteral("Die Update-Information konnte nicht geladen werden: ");

    // The body is ignored on a 404; only the status decides the reason.
    server.SetAnswer(404, "LumoTest:9.0.0.0\r\n");
    ASSERT_TRUE(check());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, prefix + QStringLiteral("Der Server kennt die Datei nicht.") + address);
    EXPECT_EQ(dialogs.messages[0].title, updateTitle);
    EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Warning);
    EXPECT_EQ(dialogs.messages[0].buttons, UserDialogs::Buttons::Ok);

    dialogs.messages.clear();
    // With the server no longer listening, the next check's connection is refused.
    server.Stop();
    ASSERT_TRUE(check());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, prefix + QStringLiteral("Der Server hat die Verbindung abgelehnt.") + address);
    EXPECT_TRUE(opened.isEmpty());
}

// What a description names beside the program, and servers that never end:
// each check comes back by itself and says why it has no answer.
TEST_F(UpdateCheck, UntrustedNamesAndServersEndInAGermanReason)
{
    writeProgramFile(dir.filePath(exeName), "1.0.0.0");
    const QString folder = dir.path() + u'/';
    // Entries beside the program that description lines will name: a pipe, a folder, a link to an
    // endless device and an oversized file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("LumoTest.fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder + QStringLiteral("LumoTest.d")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("LumoTest.zero")));
    {
        QFile huge(folder + QStringLiteral("LumoTest.huge"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(FileVersion::MaxProgramFileSize + 1)); // sparse: no disk space taken
    }
    enum class Serve { Line, Endless, Trickle };
    const struct
    {
        const char *name;
        Serve serve;
        QByteArray line;
        const char *reason;
    } cases[] = {
        {"a pipe", Serve::Line, "LumoTest.fifo:9.0.0.0\r\n",
         "„LumoTest.fifo“ neben dem Programm ist keine gewöhnliche Datei."},
        {"a folder", Serve::Line, "LumoTest.d:9.0.0.0\r\n",
         "„LumoTest.d“ neben dem Programm ist keine gewöhnliche Datei."},
        {"a device", Serve::Line, "LumoTest.zero:9.0.0.0\r\n",
         "„LumoTest.zero“ neben dem Programm ist keine gewöhnliche Datei."},
        {"a huge file", Serve::Line, "LumoTest.huge:9.0.0.0\r\n",
         "„LumoTest.huge“ neben dem Programm ist zu groß für eine Programmdatei."},
        {"an endless stream", Serve::Endless, {}, "Die Antwort ist zu groß (mehr als 64 KB)."},
        {"a server that sends a byte now and then", Serve::Trickle, {},
         "Zeitüberschreitung: Die Übertragung hat länger als 1,5 Sekunden gedauert."},
    };
    for (const auto &c : cases) {
        dialogs.messages.clear();
        switch (c.serve) {
        case Serve::Line:
            server.SetAnswer(200, c.line);
            break;
        case Serve::Endless:
            server.SetEndlessAnswer();
            break;
        case Serve::Trickle:
            // Each byte comes well within the network's idle timeout.
            server.SetTrickleAnswer(100);
            break;
        }
        cUpdate update(program());
        // Trickling 1000 bytes at one per 100 ms would take 100 seconds, so the 1.5-second limit
        // ends it; the endless stream ends at the 64 KB cap instead.
        update.SetTimeLimit(1500);
        // The fixture's 15-second timer catches a check that never ends.
        ASSERT_TRUE(check(update)) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1) << c.name;
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Die Update-Information konnte nicht geladen werden: ")
                                                + QString::fromUtf8(c.reason) + QStringLiteral("\r\nAdresse: ")
                                                + server.BaseAddress() + QStringLiteral("update/lumo.update"))
            << c.name;
        EXPECT_EQ(dialogs.messages[0].icon, UserDialogs::Icon::Warning) << c.name;
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateCheck, TheServerIsASettingOfTheSharedSection)
{
    // Without the variable, the address must come from the settings file.
    qunsetenv("LUMO_UPDATE_URL");
    writeProgramFile(dir.filePath(exeName), "1.0.0.0");
    server.SetAnswer(200, "LumoTest:1.0.0.0\r\n");
    const QString store = dir.filePath(QStringLiteral("Lumo.ini"));
    {
        QSettings settings(store, QSettings::IniFormat);
        // Stored without a trailing slash; BaseAddress adds it back, as the check below shows.
        settings.setValue(QStringLiteral("Settings/UpdateURL"), server.BaseAddress().chopped(1));
    }
    cUpdate update(program(), store);
    ASSERT_TRUE(check(update));
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_TRUE(update.RequestAddress().startsWith(server.BaseAddress() + QStringLiteral("update/lumo.update?")))
        << qPrintable(update.RequestAddress());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("LumoTest ist aktuell!"));

    // Without the key the program's own address.
    const QString empty = dir.filePath(QStringLiteral("Leer.ini"));
    // A settings file without the key gives the program's built-in address.
    EXPECT_EQ(cUpdate::BaseAddress(empty), QStringLiteral("https://lumo.example.org/"));
    EXPECT_EQ(cUpdate::BaseAddress(store), server.BaseAddress());
}

TEST_F(UpdateCheck, OversizedVersionPartShowsTheShortErrorBox)
{
    writeProgramFile(dir.filePath(exeName), "1.0.0.0");
    // 40000 is above the largest part Parse accepts, so the Overflow error is not turned into a
    // German reason. It shows as a plain box titled with the program title, with no icon and three
    // CR LF lines: "6", a source ending in "/DownloadComplete.0" and the standard Overflow text.
    server.SetAnswer(200, "LumoTest:1.40000.0.0\r\n");
    ASSERT_TRUE(check());
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto &box = dialogs.messages[0];
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.icon, UserDialogs::Icon::None);
    EXPECT_EQ(box.buttons, UserDialogs::Buttons::Ok);
    const QStringList lines = box.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << qPrintable(box.text);
    EXPECT_EQ(lines[0], QStringLiteral("6"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/DownloadComplete.0"))) << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], LumoError::standardDescription(LumoErrors::Overflow));
}

TEST_F(UpdateCheck, RequestAsksForTheDescriptionWithAChangingNumber)
{
    writeProgramFile(dir.filePath(exeName), "1.0.0.0");
    // An empty answer makes the check fail, but only the request target matters here.
    server.SetAnswer(200, "");
    std::set<int> numbers;
    for (int i = 0; i < 6; ++i) {
        cUpdate update(program());
        ASSERT_TRUE(check(update));
        const QByteArray target = server.Requests().last();
        ASSERT_TRUE(target.startsWith("/update/lumo.update?")) << target.constData();
        bool ok = false;
        // The number after "?" must parse, lie between 1 and 32000 and take more than one value
        // over six checks.
        const int n = target.mid(int(qstrlen("/update/lumo.update?"))).toInt(&ok);
        ASSERT_TRUE(ok) << target.constData();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 32000);
        numbers.insert(n);
        // RequestAddress is the base address followed by the target without its leading slash.
        EXPECT_EQ(update.RequestAddress(), server.BaseAddress() + QString::fromLatin1(target.mid(1)));
    }
    EXPECT_GT(numbers.size(), 1u);
}

TEST_F(UpdateCheck, ReplacedCheckerShowsNoLateAnswer)
{
    writeProgramFile(dir.filePath(exeName), "1.0.0.0");
    server.SetAnswer(200, "LumoTest:1.0.0.0\r\n");
    {
        // The first checker is destroyed while its request is still under way; its answer must not
        // show a box.
        cUpdate first(program());
        first.CheckUpdates(RC5());
    }
    cUpdate second(program());
    ASSERT_TRUE(check(second));
    QEventLoop settle;
    // Waits 200 ms after the second check so a late answer from the first would have had time to
    // show.
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST(UpdateBase, EnvironmentOverridesTheProgramsAddress)
{
    qunsetenv("LUMO_UPDATE_URL");
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("Lumo.ini"));
    // With neither variable nor settings file, the built-in address is used.
    EXPECT_EQ(cUpdate::BaseAddress(store), QStringLiteral("https://lumo.example.org/"));
    {
        QSettings settings(store, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/UpdateURL"), QStringLiteral("http://schule.example.net/lumo/"));
    }
    qputenv("LUMO_UPDATE_URL", "http://127.0.0.1:9/lumo");
    // The variable wins over the settings file, and a trailing slash is added.
    EXPECT_EQ(cUpdate::BaseAddress(store), QStringLiteral("http://127.0.0.1:9/lumo/"));
    // Unset again so later tests see no override.
    qunsetenv("LUMO_UPDATE_URL");
}

}

} // namespace lumo
