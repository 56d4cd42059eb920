/*
 * Checks cMRUList, the list of up to four recently used document paths kept in one INI section per
 * wizard, together with the last open and export folders. A fixture gives each test its own
 * temporary INI file, writes and reads keys there through QSettings, and loads a list as a wizard
 * would. Several checks read the store only after the list is destroyed, because the tests expect
 * a loaded list to write itself back then. They also expect a list that was never loaded, or was
 * loaded and not changed, to leave the store untouched.
 */
#include "platform/LumoError.h"
#include "platform/cMRUList.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace lumo {

// Prints a QString as quoted UTF-8 text, in the form googletest's PrintTo hook takes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString App = QStringLiteral("Lumo");
// Section of the calc wizard; the quiz wizard's section, MRUQUIZ, appears in the round-trip test.
const QString Section = QStringLiteral("MRUCALC");

class MRUListTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The fixture is built anew per test, so each test gets a fresh directory and store file.
    QString store() const { return dir.filePath(QStringLiteral("Lumo.ini")); }

    // Keys go under the section as "Section/key"; the store file is written when settings goes out
    // of scope.
    void writeKeys(const QList<QPair<QString, QString>> &keys)
    {
        QSettings settings(store(), QSettings::IniFormat);
        for (const auto &[key, value] : keys)
            settings.setValue(Section + QLatin1Char('/') + key, value);
    }
    QVariant readKey(const QString &key)
    {
        QSettings settings(store(), QSettings::IniFormat);
        return settings.value(Section + QLatin1Char('/') + key);
    }
    // Loading with GetMRUFileList is what the tests expect before the list writes anything back.
    // The pointer lets the caller's scope decide when the list is destroyed.
    std::unique_ptr<cMRUList> loaded()
    {
        auto list = std::make_unique<cMRUList>(store());
        list->GetMRUFileList(App, Section);
        return list;
    }
};

// Key 3 is missing, so loading stops after key 2 and key 4 is never read. On unload, keys 3 and 4
// are written as empty values.
TEST_F(MRUListTest, LoadingStopsAtTheFirstEmptyKeyAndUnloadWritesEmptyValues)
{
    writeKeys({{QStringLiteral("1"), QStringLiteral("/docs/a.lumocalc")},
               {QStringLiteral("2"), QStringLiteral("/docs/b.lumocalc")},
               {QStringLiteral("4"), QStringLiteral("/docs/d.lumocalc")},
               {QStringLiteral("LastPath"), QStringLiteral("/docs/")},
               {QStringLiteral("LastPathExport"), QStringLiteral("/web/")}});
    {
        // The inner braces destroy the list before the keys are read back.
        auto list = loaded();
        EXPECT_EQ(list->Items(), QStringList({QStringLiteral("/docs/a.lumocalc"), QStringLiteral("/docs/b.lumocalc")}));
        EXPECT_EQ(list->Count(), 2);
        EXPECT_TRUE(list->SeparatorVisible());
        EXPECT_EQ(list->LastPath(), QStringLiteral("/docs/"));
        EXPECT_EQ(list->LastPathExport(), QStringLiteral("/web/"));
    }
    EXPECT_EQ(readKey(QStringLiteral("1")).toString(), QStringLiteral("/docs/a.lumocalc"));
    EXPECT_EQ(readKey(QStringLiteral("2")).toString(), QStringLiteral("/docs/b.lumocalc"));
    // isValid shows key 3 now exists with an empty value rather than being absent.
    EXPECT_TRUE(readKey(QStringLiteral("3")).isValid());
    EXPECT_EQ(readKey(QStringLiteral("3")).toString(), QString());
    EXPECT_EQ(readKey(QStringLiteral("4")).toString(), QString());
    EXPECT_EQ(readKey(QStringLiteral("LastPath")).toString(), QStringLiteral("/docs/"));
    EXPECT_EQ(readKey(QStringLiteral("LastPathExport")).toString(), QStringLiteral("/web/"));
}

TEST_F(MRUListTest, LoadingAppendsEachKeyAsAddingWithAppendDoes)
{
    struct Case
    {
        const char *name;
        QStringList stored;
        QStringList loaded;
    };
    // Six keys: /5 takes the last place, then /6 replaces it. /A matches /a regardless of case,
    // moves to the top and drops /a.
    const Case cases[] = {
        {"more than four keys: each later one takes the last place", {"/1", "/2", "/3", "/4", "/5", "/6"},
         {"/1", "/2", "/3", "/6"}},
        {"a key listed before in other letter case moves to the top", {"/a", "/b", "/A"}, {"/A", "/b"}},
        {"an empty first key loads nothing", {"", "/b"}, {}},
    };
    for (const Case &c : cases) {
        // All cases share this test's directory, so the store is removed to start each case empty.
        QFile::remove(store());
        QList<QPair<QString, QString>> keys;
        // Keys are numbered from 1, as the list reads them.
        for (qsizetype i = 0; i < c.stored.size(); ++i)
            keys.append({QString::number(i + 1), c.stored.at(i)});
        writeKeys(keys);
        cMRUList list(store());
        list.GetMRUFileList(App, Section);
        EXPECT_EQ(list.Items(), c.loaded) << c.name;
        // The separator shows exactly when the list has entries.
        EXPECT_EQ(list.SeparatorVisible(), !c.loaded.isEmpty()) << c.name;
    }
}

TEST_F(MRUListTest, AddingKeepsFourEntriesMostRecentFirst)
{
    struct Case
    {
        const char *name;
        QStringList before;
        QString added;
        QStringList after;
    };
    const QString a = QStringLiteral("/d/a.lumocalc"), b = QStringLiteral("/d/b.lumocalc"),
                  c = QStringLiteral("/d/c.lumocalc"), d = QStringLiteral("/d/d.lumocalc"),
                  e = QStringLiteral("/d/e.lumocalc");
    const Case cases[] = {
        {"first entry", {}, a, {a}},
        {"new path goes on top", {a, b}, c, {c, a, b}},
        {"fifth drops the oldest", {a, b, c, d}, e, {e, a, b, c}},
        {"listed path moves to the top", {a, b, c, d}, c, {c, a, b, d}},
        {"other letter case moves instead of adding", {a, b, c}, QStringLiteral("/D/C.LUMOCALC"),
         {QStringLiteral("/D/C.LUMOCALC"), a, b}},
        {"top entry stays", {a, b}, a, {a, b}},
        {"empty path is ignored", {a}, QString(), {a}},
    };
    for (const Case &test : cases) {
        // A fresh list, never loaded, for each case; such a list writes nothing to the store.
        cMRUList list(store());
        for (const QString &path : test.before)
            list.AddMRUItem(path, true);
        ASSERT_EQ(list.Items(), test.before) << test.name;
        list.AddMRUItem(test.added);
        EXPECT_EQ(list.Items(), test.after) << test.name;
        EXPECT_EQ(list.SeparatorVisible(), !test.after.isEmpty()) << test.name;
    }
}

TEST_F(MRUListTest, AppendingPutsNewPathsLast)
{
    cMRUList list(store());
    const QStringList paths = {QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3"),
                               QStringLiteral("/4"), QStringLiteral("/5")};
    for (const QString &path : paths)
        list.AddMRUItem(path, true);
    // The fifth path takes the last place, and /4 is dropped.
    EXPECT_EQ(list.Items(), QStringList({QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3"),
                                         QStringLiteral("/5")}));
}

TEST_F(MRUListTest, RemovingTheOnlyEntryHidesTheSeparator)
{
    cMRUList list(store());
    list.AddMRUItem(QStringLiteral("/d/a.lumocalc"));
    list.AddMRUItem(QStringLiteral("/d/b.lumocalc"));

    // Removal does not match paths that differ only in letter case, unlike adding, so nothing
    // changes.
    list.RemoveMRUItem(QStringLiteral("/D/A.LUMOCALC"));
    EXPECT_EQ(list.Count(), 2) << "removal compares exactly";

    list.RemoveMRUItem(QStringLiteral("/d/a.lumocalc"));
    EXPECT_EQ(list.Items(), QStringList({QStringLiteral("/d/b.lumocalc")}));
    EXPECT_TRUE(list.SeparatorVisible());

    list.RemoveMRUItem(QStringLiteral("/d/b.lumocalc"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.SeparatorVisible());
}

TEST_F(MRUListTest, ClickingAnEntryMovesItToTheTop)
{
    cMRUList list(store());
    for (const char *path : {"/a", "/b", "/c"})
        list.AddMRUItem(QString::fromLatin1(path), true);
    // Indexes start at 1: entry 3 is /c, which is returned and moved to the top.
    EXPECT_EQ(list.MRU_Click(3), QStringLiteral("/c"));
    EXPECT_EQ(list.Items(), QStringList({QStringLiteral("/c"), QStringLiteral("/a"), QStringLiteral("/b")}));

    // Index 0 and index 4 (past the three entries) must both throw LumoError with
    // SubscriptOutOfRange and a source ending in " cMRUList.MRU_Click.0".
    for (int index : {0, 4}) {
        try {
            list.MRU_Click(index);
            FAIL() << "index " << index << " was accepted";
        } catch (const LumoError &e) {
            EXPECT_EQ(e.number(), LumoErrors::SubscriptOutOfRange);
            EXPECT_TRUE(e.source().endsWith(QStringLiteral(" cMRUList.MRU_Click.0")));
        }
    }
}

TEST_F(MRUListTest, EveryChangeIsSignalled)
{
    cMRUList list(store());
    QSignalSpy changed(&list, &cMRUList::Changed);
    list.AddMRUItem(QStringLiteral("/a"));
    list.AddMRUItem(QStringLiteral("/b"));
    list.MRU_Click(2);
    list.RemoveMRUItem(QStringLiteral("/a"));
    // Removing a path that is not listed is not signalled. The expected 4 is two adds, one click
    // and one removal.
    list.RemoveMRUItem(QStringLiteral("/missing"));
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(MRUListTest, FoldersAndEntriesRoundTrip)
{
    {
        // An empty store loads nothing.
        auto list = loaded();
        EXPECT_EQ(list->Count(), 0);
        EXPECT_FALSE(list->SeparatorVisible());
        list->AddMRUItem(QStringLiteral("/docs/ä ö.lumocalc"));
        list->AddMRUItem(QStringLiteral("/docs/second.lumocalc"));
        list->SetLastPath(QStringLiteral("/docs/"));
        list->SetLastPathExport(QStringLiteral("/export/"));
    }
    auto again = loaded();
    // Most recent first; the path with umlauts and a blank survives the round trip.
    EXPECT_EQ(again->Items(), QStringList({QStringLiteral("/docs/second.lumocalc"), QStringLiteral("/docs/ä ö.lumocalc")}));
    EXPECT_EQ(again->LastPath(), QStringLiteral("/docs/"));
    EXPECT_EQ(again->LastPathExport(), QStringLiteral("/export/"));

    // Reads the quiz section of the same store file.
    cMRUList quiz(store());
    quiz.GetMRUFileList(App, QStringLiteral("MRUQUIZ"));
    EXPECT_EQ(quiz.Count(), 0) << "each wizard has its own section";
}

TEST_F(MRUListTest, AListThatWasNeverLoadedWritesNothing)
{
    writeKeys({{QStringLiteral("1"), QStringLiteral("/docs/a.lumocalc")}});
    {
        // Never loaded, so adding and then destruction leave key 1 as written.
        cMRUList list(store());
        list.AddMRUItem(QStringLiteral("/other.lumocalc"));
    }
    EXPECT_EQ(readKey(QStringLiteral("1")).toString(), QStringLiteral("/docs/a.lumocalc"));
}

TEST_F(MRUListTest, AnUnchangedListLeavesTheStoreFileAloneAndAChangedOneIsWritten)
{
    writeKeys({{QStringLiteral("1"), QStringLiteral("/docs/a.lumocalc")},
               {QStringLiteral("2"), QString()},
               {QStringLiteral("3"), QString()},
               {QStringLiteral("4"), QString()},
               {QStringLiteral("LastPath"), QStringLiteral("/docs/")},
               {QStringLiteral("LastPathExport"), QString()}});
    // Three days back; compared in UTC to match lastModified().toUTC().
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    // An ASSERT failing here leaves only the lambda, not the test.
    auto setPast = [&] {
        QFile file(store());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    };
    setPast();
    {
        auto list = loaded();
        // Even an explicit WriteMRUFileList on an unchanged list leaves the modification time as
        // set.
        list->WriteMRUFileList();
    }
    EXPECT_EQ(QFileInfo(store()).lastModified().toUTC(), past) << "a list as it was loaded is not written again";

    setPast();
    {
        auto list = loaded();
        // Changing only the export folder is enough to rewrite the store, and key 1 is kept.
        list->SetLastPathExport(QStringLiteral("/web/"));
    }
    EXPECT_NE(QFileInfo(store()).lastModified().toUTC(), past);
    EXPECT_EQ(readKey(QStringLiteral("LastPathExport")).toString(), QStringLiteral("/web/"));
    EXPECT_EQ(readKey(QStringLiteral("1")).toString(), QStringLiteral("/docs/a.lumocalc"));
}

TEST_F(MRUListTest, AnEmptyApplicationNameMeansTheProgram)
{
    cMRUList list(store());
    list.GetMRUFileList(QString(), Section);
    // An empty name is replaced by QCoreApplication::applicationName(); the second check needs the
    // test program to have set one.
    EXPECT_EQ(list.ApplicationName(), QCoreApplication::applicationName());
    EXPECT_FALSE(list.ApplicationName().isEmpty());
}

}

} // namespace lumo
