/*
 * Checks cSettings, which reads one named section of an INI store when it is created. SaveSettings
 * writes that section, while the preview-browser and overview choices are written at once: the
 * first to a shared "Settings" section, the second to the program's own section. Failed writes
 * throw LumoError PathFileAccess with a procedure tag, and an unreadable or non-plain store yields
 * the defaults. The SettingsTest fixture supplies a fresh folder and reads and writes the INI file
 * directly through QSettings. SettingsStore::DefaultPath builds the per-application default file
 * path.
 */
#include "platform/LumoError.h"
#include "platform/SettingsStore.h"
#include "platform/cSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumo {

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    // Each test gets its own folder, removed when the fixture is destroyed.
    QTemporaryDir dir;
    // Only a path; the file exists only once something writes it.
    QString store() const { return dir.filePath(QStringLiteral("Lumo.ini")); }

    // The key is "section/key". The QSettings destructor syncs, so the value is on disk when this
    // returns.
    void writeStore(const QString &section, const QString &key, const QString &value)
    {
        QSettings settings(store(), QSettings::IniFormat);
        settings.setValue(section + QLatin1Char('/') + key, value);
    }
    QVariant readStore(const QString &section, const QString &key)
    {
        QSettings settings(store(), QSettings::IniFormat);
        return settings.value(section + QLatin1Char('/') + key);
    }
    // A store that cannot be written: its folder would have to be a file.
    QString unwritableStore()
    {
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        // Creates an empty file, so the returned path has a file where its parent folder would be.
        blocker.open(QIODevice::WriteOnly);
        return dir.filePath(QStringLiteral("blocker/Lumo.ini"));
    }
};

// Defaults: Version "1", HeadIncludes true, ContentLanguage "de", PrevBrowser 0, and empty text
// everywhere else.
TEST_F(SettingsTest, AbsentKeysGiveTheDefaults)
{
    cSettings settings(QStringLiteral("LumoCalc"), store());
    EXPECT_EQ(settings.Title(), QString());
    EXPECT_EQ(settings.Description(), QString());
    EXPECT_EQ(settings.PageTopic(), QString());
    EXPECT_EQ(settings.Audience(), QString());
    EXPECT_EQ(settings.PageType(), QString());
    EXPECT_EQ(settings.Author(), QString());
    EXPECT_EQ(settings.Copyright(), QString());
    EXPECT_EQ(settings.Version(), QStringLiteral("1"));
    EXPECT_TRUE(settings.HeadIncludes());
    EXPECT_EQ(settings.ContentLanguage(), QStringLiteral("de"));
    EXPECT_EQ(settings.PrevBrowser(), 0);
    EXPECT_FALSE(QFile::exists(store())) << "reading must not create the store";
}

TEST_F(SettingsTest, SaveSettingsRoundTripsThroughTheProgramSection)
{
    {
        cSettings settings(QStringLiteral("LumoCalc"), store());
        settings.SetTitle(QStringLiteral("Brüche, Teil 1"));
        // Quotes and backslashes must survive the trip through the INI format.
        settings.SetDescription(QStringLiteral("Üben mit \"Zitaten\" und \\Pfaden\\"));
        settings.SetPageTopic(QStringLiteral("Mathematik"));
        settings.SetAudience(QStringLiteral("Klasse 6"));
        settings.SetPageType(QStringLiteral("Übung"));
        settings.SetAuthor(QStringLiteral("A. Lehrer"));
        settings.SetCopyright(QStringLiteral("© 2026 Schule"));
        settings.SetVersion(QStringLiteral("2.1"));
        settings.SetHeadIncludes(false);
        settings.SetContentLanguage(QStringLiteral("en"));
        settings.SaveSettings();
    }
    cSettings again(QStringLiteral("LumoCalc"), store());
    EXPECT_EQ(again.Title(), QStringLiteral("Brüche, Teil 1"));
    EXPECT_EQ(again.Description(), QStringLiteral("Üben mit \"Zitaten\" und \\Pfaden\\"));
    EXPECT_EQ(again.PageTopic(), QStringLiteral("Mathematik"));
    EXPECT_EQ(again.Audience(), QStringLiteral("Klasse 6"));
    EXPECT_EQ(again.PageType(), QStringLiteral("Übung"));
    EXPECT_EQ(again.Author(), QStringLiteral("A. Lehrer"));
    EXPECT_EQ(again.Copyright(), QStringLiteral("© 2026 Schule"));
    EXPECT_EQ(again.Version(), QStringLiteral("2.1"));
    EXPECT_TRUE(again.HeadIncludes()) << "the include option is never read back";
    EXPECT_EQ(again.ContentLanguage(), QStringLiteral("en"));

    // The boolean is stored as the text "False", and PrevBrowser is also written into the program
    // section as "0".
    EXPECT_EQ(readStore(QStringLiteral("LumoCalc"), QStringLiteral("HeadIncludes")).toString(), QStringLiteral("False"));
    EXPECT_EQ(readStore(QStringLiteral("LumoCalc"), QStringLiteral("PrevBrowser")).toString(), QStringLiteral("0"));

    cSettings quiz(QStringLiteral("LumoQuiz"), store());
    EXPECT_EQ(quiz.Title(), QString()) << "each wizard has its own section";
    EXPECT_EQ(quiz.Version(), QStringLiteral("1"));
}

TEST_F(SettingsTest, StoredValuesAreReadAtCreation)
{
    writeStore(QStringLiteral("LumoQuiz"), QStringLiteral("Author"), QStringLiteral("B. Lehrerin"));
    // An empty stored Version is kept as is and not replaced by the default "1", while a stored
    // "False" still reads back as HeadIncludes true.
    writeStore(QStringLiteral("LumoQuiz"), QStringLiteral("Version"), QString());
    writeStore(QStringLiteral("LumoQuiz"), QStringLiteral("HeadIncludes"), QStringLiteral("False"));
    cSettings settings(QStringLiteral("LumoQuiz"), store());
    EXPECT_EQ(settings.Author(), QStringLiteral("B. Lehrerin"));
    EXPECT_EQ(settings.Version(), QString()) << "a stored empty value is a value";
    EXPECT_TRUE(settings.HeadIncludes());
}

TEST_F(SettingsTest, PrevBrowserIsStoredAtOnceAndSharedByBothWizards)
{
    cSettings calc(QStringLiteral("LumoCalc"), store());
    // Written at once to the "Settings" section, without SaveSettings; the program section stays
    // untouched.
    calc.SetPrevBrowser(2);
    EXPECT_EQ(calc.PrevBrowser(), 2);
    EXPECT_EQ(readStore(QStringLiteral("Settings"), QStringLiteral("PrevBrowser")).toString(), QStringLiteral("2"));
    EXPECT_FALSE(readStore(QStringLiteral("LumoCalc"), QStringLiteral("Title")).isValid())
        << "nothing but the preview choice is written before SaveSettings";

    cSettings quiz(QStringLiteral("LumoQuiz"), store());
    EXPECT_EQ(quiz.PrevBrowser(), 2);
}

TEST_F(SettingsTest, TheOverviewChoiceIsStoredAtOnceForEachWizard)
{
    cSettings calc(QStringLiteral("LumoCalc"), store());
    EXPECT_TRUE(calc.ShowOverview()) << "shown until hidden";
    calc.SetShowOverview(false);
    EXPECT_FALSE(calc.ShowOverview());
    EXPECT_EQ(readStore(QStringLiteral("LumoCalc"), QStringLiteral("ShowOverview")).toString(), QStringLiteral("False"));
    EXPECT_FALSE(cSettings(QStringLiteral("LumoCalc"), store()).ShowOverview());
    EXPECT_TRUE(cSettings(QStringLiteral("LumoQuiz"), store()).ShowOverview());
    calc.SaveSettings();
    EXPECT_FALSE(cSettings(QStringLiteral("LumoCalc"), store()).ShowOverview()) << "SaveSettings keeps it";

    struct Case { const char *stored; bool expected; };
    // Of the spellings tried, only the false ones hide the overview; an empty value or "0" keeps
    // it shown.
    for (const Case &c : {Case{"True", true}, Case{"false", false}, Case{"", true}, Case{"0", true}}) {
        writeStore(QStringLiteral("LumoQuiz"), QStringLiteral("ShowOverview"), QString::fromLatin1(c.stored));
        EXPECT_EQ(cSettings(QStringLiteral("LumoQuiz"), store()).ShowOverview(), c.expected) << c.stored;
    }

    cSettings blocked(QStringLiteral("LumoCalc"), unwritableStore());
    // The failed write throws and leaves the in-memory value unchanged.
    EXPECT_THROW(blocked.SetShowOverview(false), LumoError);
    EXPECT_TRUE(blocked.ShowOverview()) << "the old value stays";
}

TEST_F(SettingsTest, StoredPreviewNumbersAreTakenAsTheyAre)
{
    struct Case { const char *stored; qint16 expected; };
    // Parsed as qint16: " 2 " is trimmed to 2, while "abc", "" and "70000" (above 32767) all give
    // 0.
    const Case cases[] = {{"7", 7}, {"1", 1}, {"-1", -1}, {" 2 ", 2}, {"abc", 0}, {"", 0}, {"70000", 0}};
    for (const Case &c : cases) {
        writeStore(QStringLiteral("Settings"), QStringLiteral("PrevBrowser"), QString::fromLatin1(c.stored));
        cSettings settings(QStringLiteral("LumoCalc"), store());
        EXPECT_EQ(settings.PrevBrowser(), c.expected) << "stored: \"" << c.stored << '"';
    }
}

TEST_F(SettingsTest, IdIsANewGuidText)
{
    cSettings settings(QStringLiteral("LumoCalc"), store());
    // Uppercase hex in 8-4-4-4-12 groups, without braces; two calls must differ.
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = settings.Id();
    const QString second = settings.Id();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

TEST_F(SettingsTest, FileDateIsTodayAsDayMonthYear)
{
    cSettings settings(QStringLiteral("LumoCalc"), store());
    // The date is sampled before and after the call, so a run that crosses midnight still passes.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString date = settings.FileDate();
    const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(date == before || date == after) << date.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(date).hasMatch());
}

TEST_F(SettingsTest, WriteFailuresCarryTheirTags)
{
    // The blocked path cannot be read, so construction gives the defaults and does not throw.
    cSettings settings(QStringLiteral("LumoCalc"), unwritableStore());
    EXPECT_EQ(settings.Version(), QStringLiteral("1")) << "an unreadable store gives the defaults";

    try {
        settings.SaveSettings();
        FAIL() << "SaveSettings succeeded on an unwritable store";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::PathFileAccess);
        EXPECT_TRUE(e.source().endsWith(QStringLiteral("\r\n cSettings.SaveSettings.0"))) << e.source().toStdString();
    }

    try {
        settings.SetPrevBrowser(1);
        FAIL() << "the preview choice was stored in an unwritable store";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), LumoErrors::PathFileAccess);
        // The PrevBrowser setter tags its error as "cSettings.PrevBrowser" and keeps the old value
        // 0.
        EXPECT_TRUE(e.source().endsWith(QStringLiteral("\r\n cSettings.PrevBrowser.0"))) << e.source().toStdString();
    }
    EXPECT_EQ(settings.PrevBrowser(), 0);
}

}

namespace {

// A settings file that is no plain file is not read (a pipe would keep the
// start waiting for ever, a device might never end): the defaults hold, and
// saving fails naming the file.
TEST_F(SettingsTest, AStoreThatIsNoPlainFileGivesTheDefaults)
{
    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    // A named pipe, which a plain read would block on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("ordner.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The user's own store, found without being read.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The test redirects XDG_CONFIG_HOME into its folder and makes the default store itself a
    // fifo. DefaultPath must find it without opening it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    const QString userStore = dir.filePath(QStringLiteral("config/Lumo/Lumo.ini"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config/Lumo"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(userStore).constData(), 0600), 0);
    ASSERT_EQ(SettingsStore::DefaultPath(), userStore);
    // The four paths are a pipe, a folder, a device, and an empty path, which stands for the
    // default user store.
    for (const QString &path : {pipe, folder, QStringLiteral("/dev/zero"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        cSettings settings(QStringLiteral("LumoCalc"), path);
        EXPECT_EQ(settings.Version(), QStringLiteral("1"));
        EXPECT_EQ(settings.ContentLanguage(), QStringLiteral("de"));
        EXPECT_EQ(settings.PrevBrowser(), 0);
        settings.SetTitle(QStringLiteral("Neu"));
        try {
            settings.SaveSettings();
            ADD_FAILURE() << "saved";
        } catch (const LumoError &error) {
            EXPECT_EQ(error.number(), LumoErrors::PathFileAccess);
            // For the empty path, the description names the default store that was resolved.
            EXPECT_TRUE(error.description().endsWith(path.isEmpty() ? userStore : path))
                << qPrintable(error.description());
        }
    }
    // Saving must not have created anything inside the folder that was posing as a store.
    EXPECT_TRUE(QDir(folder).isEmpty());
    // Puts back the caller's XDG_CONFIG_HOME, or removes it if it was empty.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST(SettingsStoreTest, TheUserStoreIsOneIniFilePerApplication)
{
    // Without an argument, the path ends in "Lumo/Lumo.ini". With a name, it ends in
    // "Name/Name.ini", as "Other" shows.
    EXPECT_TRUE(SettingsStore::DefaultPath().endsWith(QStringLiteral("/Lumo/Lumo.ini")))
        << SettingsStore::DefaultPath().toStdString();
    EXPECT_TRUE(SettingsStore::DefaultPath(QStringLiteral("Other")).endsWith(QStringLiteral("/Other/Other.ini")));
}

}

} // namespace lumo
