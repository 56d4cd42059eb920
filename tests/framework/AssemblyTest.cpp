/*
 * Tests cAssembly, which keeps an ordered list of named byte entries and saves it as one buffer.
 * Each entry in that buffer is a little-endian name length in bytes, the name in UTF-16LE, a
 * little-endian content length and then the content; the buffer is packed by the RC5 crypt object
 * and then scrambled with the key bytes. The helpers build this serialisation by hand, so the
 * tests can compare files byte for byte and feed ReadFramework damaged input. Further tests cover
 * case- and slash-insensitive lookup, the folder walk in Make, the status and escape callbacks,
 * and the error numbers and texts for missing or malformed files.
 */
#include "platform/LumoError.h"
#include "TestPaths.h"
#include "framework/cAssembly.h"
#include "platform/modRC5.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Also checks that the written count equals the buffer size, so a short write fails here rather
// than showing up later as a wrong read.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Four bytes, least significant first: int32(8) gives 08 00 00 00.
QByteArray int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Emits each UTF-16 code unit as its low byte, then its high byte. A character outside the BMP is
// two units, so it takes four bytes.
QByteArray utf16(const QString &name)
{
    QByteArray bytes;
    for (QChar c : name) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// A serialised buffer turned into archive bytes as the format prescribes:
// packed, then scrambled with the 32 ASCII key bytes.
QByteArray archiveBytes(const QByteArray &buffer)
{
    auto crypt = RC5().Crypt();
    // Packs before scrambling; reading reverses the two steps.
    QByteArray data = crypt->Pack(buffer);
    crypt->KeyedTransform(data, QByteArrayLiteral("3A78F5D66F9E7C1260C2A7F5E5E43D53"));
    return data;
}

QByteArray entry(const QString &name, const QByteArray &content)
{
    // The name length counts bytes, two per code unit. entry("a.js", "A") is 08 00 00 00, eight
    // name bytes, 01 00 00 00 and A, 17 bytes in all.
    return int32(qint32(name.size() * 2)) + utf16(name) + int32(qint32(content.size())) + content;
}

struct Entry
{
    QString name;
    QByteArray content;
};

// Copies every key and data pair by index, in archive order.
std::vector<Entry> entriesOf(const cAssembly &archive)
{
    std::vector<Entry> entries;
    for (int i = 0; i < archive.Count(); ++i)
        entries.push_back({archive.GetKey(i), archive.GetData(i)});
    return entries;
}

class AssemblyTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(AssemblyTest, RoundTripKeepsNamesContentsAndOrder)
{
    QByteArray binary(300, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);
    // The names cover ASCII, umlauts with a folder and a space, empty content, 300 binary bytes
    // including zero, and a character outside the BMP. The order is not alphabetical, so reading
    // it back shows the insertion order is kept.
    const std::vector<Entry> written = {
        {QStringLiteral("zeta.js"), QByteArrayLiteral("var z = 1;")},
        {QStringLiteral("Übungen/äöü ß.txt"), QStringLiteral("Grüße").toUtf8()},
        {QStringLiteral("leer.css"), QByteArray()},
        {QStringLiteral("alpha.bin"), binary},
        {QStringLiteral("\U0001D400.txt"), QByteArrayLiteral("astral")},
    };
    cAssembly archive;
    for (const Entry &e : written)
        archive.IncludeFile(e.name, e.content);
    archive.SaveFramework(path("a.dll"));

    cAssembly read;
    read.ReadFramework(path("a.dll"));
    const std::vector<Entry> back = entriesOf(read);
    ASSERT_EQ(back.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(back[i].name, written[i].name);
        EXPECT_EQ(back[i].content, written[i].content);
    }
    // Index 2 is leer.css, whose empty content reads back as empty.
    EXPECT_TRUE(read.GetData(2).isEmpty());
}

TEST_F(AssemblyTest, EmptyListRoundTrip)
{
    cAssembly archive;
    archive.SaveFramework(path("empty.dll"));
    cAssembly read;
    // A valid read replaces the entries already present, so old.txt is gone afterwards.
    read.IncludeFile(QStringLiteral("old.txt"), "old");
    read.ReadFramework(path("empty.dll"));
    EXPECT_EQ(read.Count(), 0);
}

TEST_F(AssemblyTest, FileIsThePackedAndScrambledSerialisation)
{
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("a.js"), QByteArrayLiteral("A"));
    archive.IncludeFile(QStringLiteral("b"), QByteArray());
    archive.SaveFramework(path("a.dll"));

    QByteArray data = readFile(path("a.dll"));
    auto crypt = RC5().Crypt();
    crypt->KeyedTransform(data, QByteArrayLiteral("3A78F5D66F9E7C1260C2A7F5E5E43D53"));
    // Undoing the scramble and unpacking yields exactly the hand-built entries in insertion order,
    // with nothing before, between or after them.
    EXPECT_EQ(crypt->Unpack(data), entry(QStringLiteral("a.js"), "A") + entry(QStringLiteral("b"), QByteArray()));
    // KeyBytes returns the same key that the helpers use.
    EXPECT_EQ(cAssembly::KeyBytes(), QByteArrayLiteral("3A78F5D66F9E7C1260C2A7F5E5E43D53"));
}

TEST_F(AssemblyTest, LookupByNameAndIndex)
{
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("one.txt"), QByteArrayLiteral("1"));
    archive.IncludeFile(QStringLiteral("Sub/Two.JS"), QByteArrayLiteral("2"));
    EXPECT_EQ(archive.Count(), 2);
    EXPECT_EQ(archive.GetKey(1), QStringLiteral("Sub/Two.JS"));
    EXPECT_EQ(archive.GetData(QStringLiteral("Sub/Two.JS")), archive.GetData(1));
    // Lookup by name ignores case and treats a backslash as a slash.
    EXPECT_EQ(archive.GetData(QStringLiteral("sub/two.js")), QByteArrayLiteral("2"));
    EXPECT_EQ(archive.GetData(QStringLiteral("sub\\two.js")), QByteArrayLiteral("2"));
    EXPECT_TRUE(archive.Exists(QStringLiteral("ONE.TXT")));
    EXPECT_FALSE(archive.Exists(QStringLiteral("three.txt")));

    try {
        archive.GetData(QStringLiteral("three.txt"));
        FAIL() << "missing name was found";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::InvalidArgument);
        // Only the end of the source text is fixed; whatever precedes it is not checked.
        EXPECT_TRUE(e.source().endsWith(QStringLiteral("\r\n cJsFramework.GetData.0")));
    }
    // Both -1 and Count() lie outside 0..Count()-1, so both throw.
    for (int index : {-1, 2}) {
        EXPECT_THROW(archive.GetData(index), LumoError);
        EXPECT_THROW(archive.GetKey(index), LumoError);
    }
}

TEST_F(AssemblyTest, IncludeFileSkipsPresentNamesAndNestedArchives)
{
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("a.js"), QByteArrayLiteral("first"));
    // A name differing only in case is skipped and the first content kept. A name with the EXA
    // extension, in any case, is not added at all.
    archive.IncludeFile(QStringLiteral("A.JS"), QByteArrayLiteral("second"));
    archive.IncludeFile(QStringLiteral("inner.EXA"), QByteArrayLiteral("x"));
    EXPECT_EQ(archive.Count(), 1);
    EXPECT_EQ(archive.GetData(QStringLiteral("a.js")), QByteArrayLiteral("first"));

    // Clear empties both the list and the lookup, and the archive can be filled again.
    archive.Clear();
    EXPECT_EQ(archive.Count(), 0);
    EXPECT_FALSE(archive.Exists(QStringLiteral("a.js")));
    archive.IncludeFile(QStringLiteral("b.js"), QByteArrayLiteral("b"));
    EXPECT_EQ(archive.Count(), 1);
}

TEST_F(AssemblyTest, MakeWalksFoldersAndMergesNestedArchives)
{
    const QString root = path("tree");
    writeFile(root + "/b.css", "b");
    writeFile(root + "/a.js", "a");
    writeFile(root + "/.hidden", "h");
    writeFile(root + "/sub/c.txt", "c");
    writeFile(root + "/sub/deeper/d.png", "d");
    {
        cAssembly inner;
        inner.IncludeFile(QStringLiteral("x.js"), QByteArrayLiteral("x"));
        inner.IncludeFile(QStringLiteral("y/z.txt"), QByteArrayLiteral("z"));
        // Saves a nested archive inside the tree; a recursive Make expands it into entries instead
        // of storing the file.
        inner.SaveFramework(root + "/sub/pack.exa");
    }

    QStringList statusTexts;
    cAssembly flat;
    flat.SetStatusHandler([&](const QString &text) { statusTexts << text; });
    // With the default arguments, Make reads only the top folder, skips names starting with a dot
    // and reports one status text.
    flat.Make(root);
    EXPECT_EQ(statusTexts, QStringList{QStringLiteral("Lese Verzeichnis, Abbrechen mit der Esc-Taste...")});
    QStringList flatNames;
    for (const Entry &e : entriesOf(flat))
        flatNames << e.name;
    EXPECT_EQ(flatNames, (QStringList{"a.js", "b.css"}));

    cAssembly deep;
    // Passing true as the second argument recurses into subfolders, while false as the third still
    // skips hidden files; the trailing slash on the root gives the same names. A folder's files
    // come first, sorted, then its subfolders, and the nested archive's entries carry its path as
    // a prefix.
    deep.Make(root + "/", true, false);
    QStringList names;
    for (const Entry &e : entriesOf(deep))
        names << e.name;
    EXPECT_EQ(names, (QStringList{"a.js", "b.css", "sub/c.txt", "sub/pack.exa/x.js", "sub/pack.exa/y/z.txt",
                                  "sub/deeper/d.png"}));
    EXPECT_EQ(deep.GetData(QStringLiteral("sub/pack.exa/y/z.txt")), QByteArrayLiteral("z"));

    cAssembly withHidden;
    // Passing true as the third argument adds .hidden.
    withHidden.Make(root, false, true);
    EXPECT_TRUE(withHidden.Exists(QStringLiteral(".hidden")));
}

TEST_F(AssemblyTest, MakeKeepsEntriesAlreadyPresent)
{
    const QString root = path("tree");
    writeFile(root + "/a.js", "from folder");
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("a.js"), QByteArrayLiteral("included"));
    // Make only adds names not yet present, so the included content wins over the file on disk.
    archive.Make(root);
    EXPECT_EQ(archive.Count(), 1);
    EXPECT_EQ(archive.GetData(QStringLiteral("a.js")), QByteArrayLiteral("included"));
}

TEST_F(AssemblyTest, BackslashNamesAreReadWithSlashes)
{
    // A name stored with a backslash reads back with a forward slash and is still found by the
    // backslash spelling.
    writeFile(path("win.dll"), archiveBytes(entry(QStringLiteral("css\\lumo.css"), "c")));
    cAssembly archive;
    archive.ReadFramework(path("win.dll"));
    EXPECT_EQ(archive.GetKey(0), QStringLiteral("css/lumo.css"));
    EXPECT_EQ(archive.GetData(QStringLiteral("css\\lumo.css")), QByteArrayLiteral("c"));
}

TEST_F(AssemblyTest, StatusReportsEntriesAndCompletion)
{
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("a"), "1");
    archive.IncludeFile(QStringLiteral("b"), "2");
    QStringList texts;
    archive.SetStatusHandler([&](const QString &text) { texts << text; });
    // The handler receives each entry's name in order while writing, then one completion text.
    archive.SaveFramework(path("s.dll"));
    EXPECT_EQ(texts, (QStringList{"a", "b", "EXA-Datei wurde erstellt!"}));
}

TEST_F(AssemblyTest, EscapeLeavesTheTargetUntouched)
{
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("a"), "1");
    archive.IncludeFile(QStringLiteral("b"), "2");
    // Esc held before writing, pressed while the second entry is written, and
    // pressed after the last entry, before the buffer is packed.
    for (int pressAtTest : {1, 3, 4}) {
        // old.dll is reset each round to content that a cancelled save must leave untouched.
        writeFile(path("old.dll"), "previous content");
        int tests = 0;
        // tests is not reset between the two saves and only grows, so once the threshold is
        // reached every later check reports Esc, and the save to new.dll is cancelled as well.
        archive.SetEscapeTest([&] { return ++tests >= pressAtTest; });
        archive.SaveFramework(path("old.dll"));
        archive.SaveFramework(path("new.dll"));
        EXPECT_EQ(readFile(path("old.dll")), QByteArrayLiteral("previous content")) << pressAtTest;
        // A cancelled save creates no file.
        EXPECT_FALSE(QFile::exists(path("new.dll"))) << pressAtTest;
    }
    // An empty function turns the escape check off, and saving works again.
    archive.SetEscapeTest({});
    archive.SaveFramework(path("new.dll"));
    EXPECT_TRUE(QFile::exists(path("new.dll")));
}

TEST_F(AssemblyTest, MissingFileFailsWithError53)
{
    cAssembly archive;
    try {
        archive.ReadFramework(path("missing.dll"));
        FAIL() << "missing file was read";
    } catch (const LumoError &e) {
        // The error carries number 53, the standard description for that number and a source
        // naming the read routine.
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.description(), LumoError::standardDescription(53));
        EXPECT_EQ(e.source(), QStringLiteral("\r\n cJsFramework.ReadCache.0"));
    }
}

struct DamagedCase
{
    const char *what;
    QByteArray buffer;
};

TEST_F(AssemblyTest, DamagedSerialisationFailsWithError48AndKeepsTheList)
{
    const QByteArray good = entry(QStringLiteral("ok.js"), "ok");
    // Each buffer breaks one rule of the layout. For example, "content length one too long"
    // declares 4 bytes where only the 3 bytes xyz follow, and "odd name length" gives 3 bytes for
    // a name that needs two per character. OK.JS differs from ok.js only in case, so it counts as
    // a repeat.
    const std::vector<DamagedCase> cases = {
        {"first name length 0", int32(0) + int32(1) + "x"},
        {"negative name length", int32(-2) + utf16("ab") + int32(0)},
        {"name length past the end", int32(0x7FFFFFF0) + utf16("ab")},
        {"odd name length", int32(3) + "abc" + int32(0)},
        {"negative content length", good + int32(2) + utf16("a") + int32(-1) + "x"},
        {"content length past the end", good + int32(2) + utf16("a") + int32(0x7FFFFFFF) + "xyz"},
        {"content length one too long", int32(2) + utf16("a") + int32(4) + "xyz"},
        {"truncated name length", good + QByteArray("\x02\x00", 2)},
        {"truncated content length", good + int32(2) + utf16("a") + QByteArray("\x01", 1)},
        {"name without content length", good + int32(2) + utf16("a")},
        {"repeated name", good + entry(QStringLiteral("OK.JS"), "again")},
    };
    for (const DamagedCase &c : cases) {
        const QString file = path(QStringLiteral("damaged.dll"));
        writeFile(file, archiveBytes(c.buffer));
        cAssembly archive;
        // An entry that is present before the read.
        archive.IncludeFile(QStringLiteral("kept.txt"), "kept");
        try {
            archive.ReadFramework(file);
            ADD_FAILURE() << c.what << ": damaged archive was read";
        } catch (const LumoError &e) {
            EXPECT_EQ(e.number(), LumoErrors::BadFileFormat) << c.what;
            EXPECT_EQ(e.description(), QStringLiteral("Fehler in der Datei:\r\n") + file) << c.what;
            EXPECT_EQ(e.source(), QStringLiteral("\r\n cJsFramework.ReadCache.0")) << c.what;
        }
        // A failed read leaves the previous list as it was, so a read either succeeds whole or
        // changes nothing.
        EXPECT_EQ(archive.Count(), 1) << c.what;
        EXPECT_TRUE(archive.Exists(QStringLiteral("kept.txt"))) << c.what;
    }
}

TEST_F(AssemblyTest, FilesThatAreNoArchiveFailWithoutCrashing)
{
    cAssembly archive;
    archive.IncludeFile(QStringLiteral("a.js"), QByteArray(5000, 'a'));
    archive.IncludeFile(QStringLiteral("b.js"), QByteArray(5000, 'b'));
    archive.SaveFramework(path("whole.dll"));
    const QByteArray whole = readFile(path("whole.dll"));
    ASSERT_GT(whole.size(), 8);

    // The fixed seed makes the random samples the same on every run.
    QRandomGenerator random(4711);
    // Empty input, plain text and truncations of a real archive file.
    std::vector<QByteArray> samples = {QByteArray(), QByteArray("not an archive\r\n"), whole.left(whole.size() / 2),
                                       whole.left(whole.size() - 1), whole.left(1)};
    for (int size : {1, 7, 64, 4096}) {
        QByteArray bytes(size, '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        samples.push_back(bytes);
    }
    QByteArray flipped = whole;
    // XORs one middle byte with 0x5A, so the file keeps the right size but has wrong content.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
    samples.push_back(flipped);

    for (const QByteArray &sample : samples) {
        writeFile(path("bad.dll"), sample);
        cAssembly read;
        try {
            read.ReadFramework(path("bad.dll"));
            ADD_FAILURE() << "read " << sample.size() << " bytes of junk";
        } catch (const LumoError &e) {
            EXPECT_EQ(e.number(), LumoErrors::BadFileFormat) << sample.size();
            EXPECT_EQ(e.description(), QStringLiteral("Fehler in der Datei:\r\n") + path("bad.dll"));
            EXPECT_EQ(e.source(), QStringLiteral("\r\n cJsFramework.ReadCache.0"));
        }
    }
}

TEST(AssemblyFileInfo, ContentTypeByExtension)
{
    // Only the listed extensions map to a type, matched case-insensitively on the last suffix. A
    // jpeg suffix, a missing suffix, a .gz ending and a dot that lies only in a folder name all
    // give unknown/binary.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"a.html", "text/html"}, {"a.HTM", "text/html"},  {"lumo-1.0.js", "application/x-javascript"},
        {"x.Css", "text/css"},   {"p.jpg", "image/jpg"},  {"p.gif", "image/gif"},
        {"p.png", "image/png"},  {"d.xml", "text/xml"},   {"p.bmp", "image/bmp"},
        {"t.txt", "text/plain"}, {"p.jpeg", "unknown/binary"}, {"README", "unknown/binary"},
        {"a.tar.gz", "unknown/binary"}, {"dir.v2/file", "unknown/binary"},
    };
    for (const auto &[name, type] : cases)
        EXPECT_EQ(cAssembly::FileInfo(QString::fromUtf8(name)), QString::fromUtf8(type)) << name;
}

} // namespace

} // namespace lumo
