/*
 * Checks how gRC5_Init binds the services library from a folder. It covers every failure shown
 * here: a missing folder, missing files, a loader that cannot load, a module that returns an error
 * and a module that throws. After each failure, nothing may be bound. Each failing case copies
 * chosen library files from LUMO_TEST_RC5_DIR into a fresh temporary folder and sometimes
 * overwrites one with junk bytes or with the module built at LUMO_TEST_THROWING_SERVICES. The
 * file's own main keeps the declared test order, so the one successful binding comes last.
 */
#include "platform/LumoError.h"
#include "TestPaths.h"
#include "platform/modRC5.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

// These tests start unbound (own main) and bind last, because a successful
// binding stays for the life of the process.
namespace {

// copyLibrary joins file names onto this folder by plain concatenation.
const QString Rc5 = QStringLiteral(LUMO_TEST_RC5_DIR);

// Creates RC5/ inside the temporary folder and copies the named files into it. It returns the
// folder with its trailing slash, and error descriptions repeat that text exactly, as the expected
// text built in FilesAreCheckedInOrder shows.
QString copyLibrary(const QTemporaryDir &dir, const QStringList &files)
{
    const QString folder = dir.path() + QStringLiteral("/RC5/");
    QDir().mkpath(folder);
    for (const QString &file : files)
        EXPECT_TRUE(QFile::copy(Rc5 + file, folder + file)) << qPrintable(file);
    return folder;
}

// Binding is expected to fail here. If gRC5_Init throws nothing, the helper records a non-fatal
// failure and returns an error numbered 0 with no text, so the caller's own checks also fail
// instead of reading a missing value.
LumoError bindError(const QString &folder)
{
    try {
        gRC5_Init(folder, true);
    } catch (const LumoError &e) {
        return e;
    }
    ADD_FAILURE() << "binding succeeded for " << qPrintable(folder);
    return LumoError(0, {});
}

const QStringList AllFiles = {QStringLiteral("vbRichClient5.dll"), QStringLiteral("vb_cairo_sqlite.dll"),
                              QStringLiteral("DirectCOM.dll")};

}

TEST(Binding, MissingFolderIsNotADirectory)
{
    QTemporaryDir dir;
    // The temporary folder exists, but its RC5/ subfolder was never created. That case has its own
    // number and description, unlike a missing file.
    const LumoError e = bindError(dir.path() + QStringLiteral("/RC5/"));
    EXPECT_EQ(e.number(), -2147221248);
    EXPECT_EQ(e.description(), QStringLiteral("Not a directory or directory is currently inaccessible"));
    EXPECT_EQ(e.source(), QStringLiteral("modRC5.gRC5_Init"));
    EXPECT_FALSE(gRC5_IsBound());
    EXPECT_EQ(gRC5_Constructor(), nullptr);
}

TEST(Binding, FilesAreCheckedInOrder)
{
    struct Case
    {
        QStringList present;
        QString missing;
    };
    // Each case lists the files present and the one that must be named. With all three missing,
    // vbRichClient5.dll is reported. The other cases leave out one file each, so every file is
    // checked by name.
    const Case cases[] = {
        {{}, QStringLiteral("vbRichClient5.dll")},
        {{QStringLiteral("DirectCOM.dll"), QStringLiteral("vb_cairo_sqlite.dll")}, QStringLiteral("vbRichClient5.dll")},
        {{QStringLiteral("vbRichClient5.dll"), QStringLiteral("DirectCOM.dll")}, QStringLiteral("vb_cairo_sqlite.dll")},
        {{QStringLiteral("vbRichClient5.dll"), QStringLiteral("vb_cairo_sqlite.dll")}, QStringLiteral("DirectCOM.dll")},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString folder = copyLibrary(dir, c.present);
        const LumoError e = bindError(folder);
        EXPECT_EQ(e.number(), LumoErrors::Binding);
        EXPECT_EQ(e.description(), c.missing + QStringLiteral(" not found in ") + folder);
        EXPECT_EQ(e.source(), QStringLiteral("modRC5.gRC5_Init"));
    }
}

TEST(Binding, BrokenLoaderCannotBeLoaded)
{
    QTemporaryDir dir;
    // The loader file exists but holds plain text. The description names only the file, not the
    // folder.
    const QString folder = copyLibrary(dir, {QStringLiteral("vbRichClient5.dll"), QStringLiteral("vb_cairo_sqlite.dll")});
    QFile fake(folder + QStringLiteral("DirectCOM.dll"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a shared object");
    fake.close();
    const LumoError e = bindError(folder);
    EXPECT_EQ(e.description(), QStringLiteral("Could not load library DirectCOM.dll"));
    EXPECT_FALSE(gRC5_IsBound());
}

TEST(Binding, BrokenServicesModuleReportsTheLoaderError)
{
    QTemporaryDir dir;
    // Here the loader is real but the main module is junk. The description starts with a fixed
    // CRLF-ended line and must mention the module's file name.
    const QString folder = copyLibrary(dir, {QStringLiteral("vb_cairo_sqlite.dll"), QStringLiteral("DirectCOM.dll")});
    QFile fake(folder + QStringLiteral("vbRichClient5.dll"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("garbage");
    fake.close();
    const LumoError e = bindError(folder);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error when calling GetInstanceEx:\r\n"))) << qPrintable(e.description());
    EXPECT_TRUE(e.description().contains(QStringLiteral("vbRichClient5.dll")));
    EXPECT_FALSE(gRC5_IsBound());
}

TEST(Binding, AnExceptionOfTheServicesModuleIsAnUnexpectedError)
{
    QTemporaryDir dir;
    const QString folder = copyLibrary(dir, {QStringLiteral("vb_cairo_sqlite.dll"), QStringLiteral("DirectCOM.dll")});
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMO_TEST_THROWING_SERVICES), folder + QStringLiteral("vbRichClient5.dll")));
    const LumoError e = bindError(folder);
    // Missing files give LumoErrors::Binding, while an exception thrown inside the module gives
    // InvalidArgument. Its description joins "Unexpected error" and the module's own message with
    // CRLF.
    EXPECT_EQ(e.number(), LumoErrors::InvalidArgument) << "the binding's own number is for its own failures";
    EXPECT_EQ(e.description(), QStringLiteral("Unexpected error\r\nfactory failed"));
    EXPECT_EQ(e.source(), QStringLiteral("modRC5.gRC5_Init"));
    EXPECT_FALSE(gRC5_IsBound());
    EXPECT_EQ(gRC5_Constructor(), nullptr);
}

TEST(Binding, SucceedsOnceAndIgnoresLaterCalls)
{
    QTemporaryDir dir;
    const QString folder = copyLibrary(dir, AllFiles);
    // The one real binding: after it, IsBound is true, a constructor exists and the folder is kept
    // exactly as passed.
    gRC5_Init(folder, true);
    ASSERT_TRUE(gRC5_IsBound());
    ASSERT_NE(gRC5_Constructor(), nullptr);
    EXPECT_EQ(gRC5_LibraryFolder(), folder);

    // A second call changes nothing, whatever folder it names.
    rc5::cConstructor *constructor = gRC5_Constructor();
    // The folder named here does not exist, yet the call must neither throw nor replace the
    // constructor or the kept folder.
    gRC5_Init(QStringLiteral("/no/such/folder/"), true);
    EXPECT_EQ(gRC5_Constructor(), constructor);
    EXPECT_EQ(gRC5_LibraryFolder(), folder);

    // The services really come from the modules just bound.
    auto db = RC5().Connection();
    db->CreateNewDB();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT 6*7")).toInt(), 42);
}

} // namespace lumo

using namespace lumo;

// InitGoogleTest parses command-line flags first. Shuffle is forced off afterwards so even
// --gtest_shuffle cannot move the successful binding ahead of the failure tests. A
// QCoreApplication exists for all tests.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(shuffle) = false;
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
