/*
 * Exercises the smaller services reached through RC5(): key-indexed collections, a string builder,
 * a byte stream, packing and keyed transforms, file system helpers and asynchronous HTTP
 * downloads. Failures are checked by their LumoError number through errorNumber. Download tests
 * run against TinyHttpServer on the loopback address. runDownload drives the Qt event loop itself,
 * since a result arrives only through a callback after Download has returned.
 */
#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Returns the number of the thrown LumoError, or 0 if the call throws nothing. A LumoError
// numbered 0 therefore looks like success, and other exception types pass through.
qint32 errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const LumoError &e) {
        return e.number();
    }
    return 0;
}

}

TEST(Collection, KeysIgnoreCaseKeepOrderAndRejectDuplicates)
{
    auto c = RC5().Collection();
    // The case-insensitive match of Äpfel and äPFEL shows that case folding also covers letters
    // outside ASCII.
    c->Add(1, QStringLiteral("Äpfel"));
    c->Add(2, QStringLiteral("birnen"));
    c->Add(3, QStringLiteral("Citrus"));
    EXPECT_TRUE(c->Exists(QStringLiteral("äPFEL")));
    EXPECT_EQ(c->Item(QStringLiteral("BIRNEN")).toInt(), 2);
    // Index 2 is the third key added, so indexes count from 0.
    EXPECT_EQ(c->KeyByIndex(2), QStringLiteral("Citrus"));
    // A key that differs only in case is a duplicate (457), an unknown key gives 5 and index 3 of
    // three items gives 9.
    EXPECT_EQ(errorNumber([&] { c->Add(4, QStringLiteral("CITRUS")); }), 457);
    EXPECT_EQ(errorNumber([&] { c->Item(QStringLiteral("none")); }), 5);
    EXPECT_EQ(errorNumber([&] { c->ItemByIndex(3); }), 9);
    c->Remove(QStringLiteral("birnen"));
    EXPECT_EQ(c->Count(), 2);
    // Removing birnen shifts Citrus from index 2 to 1.
    EXPECT_EQ(c->IndexByKey(QStringLiteral("citrus")), 1);

    // With binary comparison, a and A are two distinct keys.
    auto binary = RC5().Collection(true, rc5::CompareMode::Binary);
    binary->Add(1, QStringLiteral("a"));
    binary->Add(2, QStringLiteral("A"));
    EXPECT_EQ(binary->Item(QStringLiteral("A")).toInt(), 2);
}

TEST(StringBuilder, AppendsWithoutSeparatorUnlessAsked)
{
    auto sb = RC5().StringBuilder();
    sb->Append(u"a");
    sb->AppendNL(u"b");
    // AppendNL adds its text followed by CRLF by default, or by the given separator. So the three
    // calls give a, b plus CRLF, and c plus |.
    sb->AppendNL(u"c", u"|");
    EXPECT_EQ(sb->ToString(), QStringLiteral("ab\r\nc|"));
    sb->Clear();
    EXPECT_EQ(sb->Length(), 0);
}

TEST(Stream, LittleEndianAndNoReadingPastTheEnd)
{
    auto s = RC5().Stream();
    // -2 is stored low byte first as FE FF FF FF, followed by the raw bytes of xy, six bytes in
    // all.
    s->WriteInt32(-2);
    s->WriteBytes(QByteArrayLiteral("xy"));
    EXPECT_EQ(s->Content(), QByteArray("\xfe\xff\xff\xffxy", 6));
    s->SetPosition(0);
    EXPECT_EQ(s->ReadInt32(), -2);
    EXPECT_EQ(s->ReadBytes(2), QByteArrayLiteral("xy"));
    // All six bytes have been read, so any further read throws 62.
    EXPECT_EQ(errorNumber([&] { s->ReadInt32(); }), 62);
    // At position 4, two bytes remain. Asking for 3 or for -1 throws 62, and neither failed read
    // moves the position.
    s->SetPosition(4);
    EXPECT_EQ(errorNumber([&] { s->ReadBytes(3); }), 62);
    EXPECT_EQ(errorNumber([&] { s->ReadBytes(-1); }), 62);
    EXPECT_EQ(s->Position(), 4);
}

TEST(Crypt, PackAndTransformAreReversible)
{
    auto crypt = RC5().Crypt();
    QByteArray data(100000, Qt::Uninitialized);
    // The fixed seed makes the 100000 bytes, each from 0 to 7, the same on every run.
    QRandomGenerator rng(7);
    for (char &c : data)
        c = char(rng.bounded(8)); // compressible but not trivial
    // The inputs cover empty input, a single byte and the large buffer, and each must unpack back
    // to itself.
    for (const QByteArray &input : {QByteArray(), QByteArray("a"), data}) {
        const QByteArray packed = crypt->Pack(input);
        EXPECT_EQ(crypt->Unpack(packed), input);
        QByteArray scrambled = packed;
        const QByteArray key("3A78F5D66F9E7C1260C2A7F5E5E43D53");
        // Applying the transform twice with the same key restores the packed bytes. Non-empty
        // input must actually change after the first pass.
        crypt->KeyedTransform(scrambled, key);
        if (!input.isEmpty())
            EXPECT_NE(scrambled, packed);
        crypt->KeyedTransform(scrambled, key);
        EXPECT_EQ(scrambled, packed);
    }
    // The hash is the same for equal text and differs when only the case differs.
    EXPECT_EQ(crypt->HashText(QStringLiteral("Lumo")), crypt->HashText(QStringLiteral("Lumo")));
    EXPECT_NE(crypt->HashText(QStringLiteral("Lumo")), crypt->HashText(QStringLiteral("lumo")));
}

TEST(Crypt, DamagedPackedDataFailsWith48)
{
    auto crypt = RC5().Crypt();
    QByteArray packed = crypt->Pack(QByteArray(5000, 'a'));
    QByteArray huge = packed;
    huge[4] = '\xff';
    huge[5] = '\xff';
    huge[6] = '\xff';
    huge[7] = '\x7f'; // claims 2 GiB
    QByteArray flipped = packed;
    // One byte in the middle of the packed data is changed by XOR with 0x55.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
    // The bad inputs are empty data, a four-byte text, packed data cut by three bytes, the large
    // size claim, the flipped byte and plain text. Each must throw 48.
    for (const QByteArray &bad : {QByteArray(), QByteArray("LZP1"), packed.left(packed.size() - 3), huge, flipped,
                                   QByteArray("random bytes that are not packed")})
        EXPECT_EQ(errorNumber([&] { crypt->Unpack(bad); }), 48);
}

TEST(FileSystem, PathsListingsAndAtomicWrites)
{
    QTemporaryDir dir;
    auto fso = RC5().FSO();
    const QString root = dir.path() + QLatin1Char('/');
    // The temporary path ends with a slash, so callers can append file names directly.
    EXPECT_TRUE(fso->GetTmpPath().endsWith(QLatin1Char('/')));
    // GetFilePath keeps the trailing separator and accepts both backslash and slash.
    EXPECT_EQ(fso->GetFilePath(QStringLiteral("C:\\Bilder\\a.png")), QStringLiteral("C:\\Bilder\\"));
    EXPECT_EQ(fso->GetFilePath(QStringLiteral("/home/x/a.png")), QStringLiteral("/home/x/"));
    // Splitting the name at a backslash is pure string work, unlike opening files, as the next
    // test shows.
    EXPECT_EQ(fso->GetFileNameFromPath(QStringLiteral("sub\\a.png")), QStringLiteral("a.png"));
    EXPECT_EQ(fso->GetFileNameFromPath(QStringLiteral("a.png")), QStringLiteral("a.png"));

    fso->WriteTextContent(root + QStringLiteral("b.txt"), QStringLiteral("Grüße"));
    // The text is stored as UTF-8 bytes.
    EXPECT_EQ(fso->ReadByteContent(root + QStringLiteral("b.txt")), QStringLiteral("Grüße").toUtf8());
    fso->WriteByteContent(root + QStringLiteral("a.bin"), QByteArray("\0\1", 2));
    fso->WriteByteContent(root + QStringLiteral(".hidden"), "h");
    QDir(root).mkdir(QStringLiteral("sub"));
    EXPECT_TRUE(fso->FileExists(root + QStringLiteral("a.bin")));
    EXPECT_FALSE(fso->FileExists(root + QStringLiteral("sub")));
    EXPECT_TRUE(fso->FolderExists(root + QStringLiteral("sub")));

    rc5::DirList list = fso->GetDirList(root);
    // Files and folders are listed apart, with a.bin before b.txt. The dot file .hidden appears
    // only when the third argument is true, which makes three files. The pattern *.TXT matches
    // b.txt regardless of case.
    EXPECT_EQ(list.files, (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.txt")}));
    EXPECT_EQ(list.folders, QStringList{QStringLiteral("sub")});
    list = fso->GetDirList(root, QStringLiteral("*"), true);
    EXPECT_EQ(list.files.size(), 3);
    EXPECT_EQ(fso->GetDirList(root, QStringLiteral("*.TXT")).files, QStringList{QStringLiteral("b.txt")});

    // Reading a missing file throws 53.
    EXPECT_EQ(errorNumber([&] { fso->ReadByteContent(root + QStringLiteral("none")); }), 53);
    // A write that cannot happen leaves the old file whole.
    EXPECT_NE(errorNumber([&] { fso->WriteByteContent(root + QStringLiteral("sub"), "x"); }), 0);
    EXPECT_NE(errorNumber([&] { fso->WriteByteContent(root + QStringLiteral("no/such/dir/x"), "x"); }), 0);
    // The folder becomes read-only. The check runs only if the folder really is unwritable, and a
    // failed rewrite must keep the old content.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(root).isWritable()) { // root ignores permissions
        EXPECT_NE(errorNumber([&] { fso->WriteTextContent(root + QStringLiteral("b.txt"), QStringLiteral("neu")); }), 0);
        EXPECT_EQ(fso->ReadByteContent(root + QStringLiteral("b.txt")), QStringLiteral("Grüße").toUtf8());
    }
    // Write permission returns so that DeleteFile, and later the temporary folder's own cleanup,
    // can remove files.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fso->DeleteFile(root + QStringLiteral("a.bin"));
    EXPECT_FALSE(fso->FileExists(root + QStringLiteral("a.bin")));
}

// On Linux "\\" is an ordinary character of a file name, so a path is opened
// as given; only paths read from documents are converted, elsewhere.
TEST(FileSystem, BackslashIsPartOfTheFileName)
{
    QTemporaryDir dir;
    auto fso = RC5().FSO();
    const QString root = dir.path() + QLatin1Char('/');
    // The folder a exists, so a backslash taken as a separator would put the file at a/b.txt. The
    // checks below show it does not.
    QDir(root).mkdir(QStringLiteral("a"));
    const QString named = root + QStringLiteral("a\\b.txt");
    fso->WriteByteContent(named, "x");
    EXPECT_TRUE(QFileInfo(named).isFile());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("a/b.txt")));
    EXPECT_TRUE(fso->FileExists(named));
    EXPECT_FALSE(fso->FileExists(root + QStringLiteral("a/b.txt")));
    EXPECT_EQ(fso->ReadByteContent(named), QByteArray("x"));
    // The listing returns the name with its backslash.
    EXPECT_EQ(fso->GetDirList(root).files, QStringList{QStringLiteral("a\\b.txt")});
    fso->DeleteFile(named);
    EXPECT_FALSE(QFileInfo::exists(named));
}

namespace {

// A one-shot HTTP server on 127.0.0.1 answering every request with a body.
class TinyHttpServer
{
public:
    // body and status are captured by value so each reply can be built after the constructor
    // returns. For every connection, the readyRead handler discards the request. It then writes a
    // status line with reason X, a Content-Length and Connection: close, and disconnects.
    explicit TinyHttpServer(QByteArray body, int status = 200)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, body, status] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, body, status] {
                socket->readAll();
                m_lastSeen = true;
                socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
        // No port is given, so the system picks a free one, which url() reads back.
        m_server.listen(QHostAddress::LocalHost);
    }
    // The server ignores the request, so the path and query only have to form a valid URL.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/update/lumo.update?1").arg(m_server.serverPort()); }
    static inline bool m_lastSeen = false;

private:
    QTcpServer m_server;
};

// done stays false and number stays -1 until the callback runs, so a download that never finished
// differs from a success with number 0.
struct Result
{
    bool done = false;
    QByteArray content;
    qint32 number = -1;
    QString text;
};

Result runDownload(const QString &url, qint64 maxBytes = -1)
{
    Result result;
    auto download = RC5().Download();
    // -1 skips SetLimits and keeps the library's own limits.
    if (maxBytes >= 0)
        download->SetLimits(maxBytes, 0);
    bool calledInline = true;
    download->Download(url, [&](const QByteArray &content, qint32 number, const QString &text) {
        result = {true, content, number, text};
    });
    // The callback must not run inside Download itself.
    calledInline = result.done;
    EXPECT_FALSE(calledInline);
    QElapsedTimer timer;
    timer.start();
    // Events are processed for up to 10 seconds, waiting at most 50 ms per pass. The result is
    // returned even if unfinished, and callers assert done.
    while (!result.done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return result;
}

}

TEST(Download, DeliversContentAsynchronously)
{
    TinyHttpServer server("LumoCalc:1.0.4.0\r\n");
    const Result r = runDownload(server.url());
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.number, 0);
    EXPECT_EQ(r.content, QByteArrayLiteral("LumoCalc:1.0.4.0\r\n"));
}

TEST(Download, ContentOverTheLimitIsNotDelivered)
{
    // The body is 200 × 1024 = 204800 bytes.
    const QByteArray body(200 * 1024, 'x');
    TinyHttpServer server(body);
    const struct
    {
        const char *name;
        qint64 maxBytes;
        qint32 number;
    } cases[] = {
        {"no limits set", -1, 0},
        {"limit 0: none", 0, 0},
        {"exactly the limit", body.size(), 0},
        {"one byte over", body.size() - 1, LumoErrors::DownloadTooLarge},
        {"64 KB", 64 * 1024, LumoErrors::DownloadTooLarge},
    };
    // One server serves all five cases, since it answers every connection.
    for (const auto &c : cases) {
        const Result r = runDownload(server.url(), c.maxBytes);
        ASSERT_TRUE(r.done) << c.name;
        EXPECT_EQ(r.number, c.number) << c.name;
        EXPECT_EQ(r.content.size(), c.number == 0 ? body.size() : 0) << c.name;
        if (c.number != 0) {
            // The size in the message is maxBytes divided by 1024, rounded down: 204799 gives 199
            // and 65536 gives 64.
            EXPECT_EQ(r.text, QStringLiteral("Die Antwort ist zu groß (mehr als %1 KB).").arg(c.maxBytes / 1024))
                << c.name;
        }
    }
}

TEST(Download, ReportsErrorsWithoutContent)
{
    TinyHttpServer notFound("missing", 404);
    Result r = runDownload(notFound.url());
    ASSERT_TRUE(r.done);
    EXPECT_NE(r.number, 0);
    EXPECT_TRUE(r.content.isEmpty());

    // A server takes a free port and is destroyed at the end of the block. Nothing in the test
    // listens there afterwards, so the connection fails.
    quint16 port;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    r = runDownload(QStringLiteral("http://127.0.0.1:%1/x").arg(port));
    ASSERT_TRUE(r.done);
    EXPECT_NE(r.number, 0);
    EXPECT_FALSE(r.text.isEmpty());
}

TEST(Download, ReleasedDownloadReportsNothing)
{
    TinyHttpServer server("late");
    bool called = false;
    {
        // The download is released at the end of the block, before any reply can arrive. 300 ms of
        // event processing must then pass without the callback running.
        auto download = RC5().Download();
        download->Download(server.url(), [&](const QByteArray &, qint32, const QString &) { called = true; });
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(called);
}

} // namespace lumo
