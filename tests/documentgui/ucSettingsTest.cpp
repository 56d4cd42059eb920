// The head editor of both wizards on real widgets over a real document store:
// Read, Save with its rules, Reset, its questions and buttons, the language
// field, and what a screen reader and the keyboard find.
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "QuizDocuments.h"
#include "RecordingDialogs.h"
#include "document/cModel.h"
#include "platform/cSettings.h"
#include "editors/document/ucSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lumo {

namespace {

const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

// True for 36 characters with dashes at 8, 13, 18 and 23 and uppercase hex digits between them;
// braces or lowercase fail. Generated IDs are checked with it.
bool isGuidText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return text.size() == 36 && text.at(8) == u'-' && text.at(13) == u'-' && text.at(18) == u'-'
        && text.at(23) == u'-' && text.count(u'-') == 4 && form.match(text).hasMatch();
}

// Members are built in declaration order, so dir exists before context takes its path, and editor
// is made last in the constructor body, once settings and store are in place. RecordingDialogs
// keeps each message box in messages and answers questions with questionAnswer.
class UcSettingsTest : public ::testing::Test
{
protected:
    // Settings go to an ini file in the temporary folder, and the store starts as a new empty Quiz
    // database with no head row, which the tests that need no document rely on.
    UcSettingsTest()
        : context(StartupProgram::LumoQuiz(), dir.path())
    {
        context.settings = std::make_unique<cSettings>(QStringLiteral("LumoQuiz"), storePath());
        context.document.SetStore(std::make_unique<cModel>(DocumentKind::Quiz));
        context.document.Store().CreateDB();
        editor = std::make_unique<ucSettings>(context);
    }
    // VersionRules switches the default locale to German; restoring it here keeps that from
    // leaking into later tests.
    ~UcSettingsTest() override { QLocale::setDefault(QLocale::system()); }

    QString storePath() const { return dir.filePath(QStringLiteral("Lumo.ini")); }

    // Finds a child widget by object name; a missing one is reported with its name, and then null
    // is returned.
    template<typename T = QLineEdit>
    T *field(const char *name) const
    {
        T *widget = editor->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The head row as stored; null values when the document has none.
    QVariant stored(const char *column) const
    {
        const auto rs = context.document.Store().GetRecordset(QStringLiteral("Select * from head"), true);
        if (rs->RecordCount() < 1)
            return QVariant();
        rs->MoveFirst();
        return rs->Value(QLatin1String(column));
    }
    int headRows() const
    {
        return context.document.Store().GetRecordset(QStringLiteral("Select * from head"), true)->RecordCount();
    }

    // A document opened from a file whose head row holds these values.
    void openDocumentWithHead(const QVariantList &values)
    {
        const QString path = dir.filePath(QStringLiteral("kopf.lumoquiz"));
        QuizDocuments::writeFromSql(path, QString());
        QuizDocuments::execute(path,
                               QStringLiteral("INSERT INTO head (headGUID,headTitle,headDescription,headPageTopic,"
                                              "headAudience,headPageType,headAuthor,headCopyright,headIncludes,"
                                              "headContentLanguage,headVersion,headDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                               values);
        context.document.Store().OpenFile(path);
    }
    // includes is the value of headIncludes; ReadShowsTheHeadRow passes -1 to show that any
    // non-zero value counts.
    void openSampleDocument(int includes = 1)
    {
        openDocumentWithHead({QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"), QStringLiteral("Brüche"),
                              QStringLiteral("Kürzen und erweitern"), QStringLiteral("Mathematik"),
                              QStringLiteral("Klasse 6"), QStringLiteral("Übung"), QStringLiteral("Frau Meier"),
                              QStringLiteral("Schule am See"), includes, QStringLiteral("en"), 4,
                              QStringLiteral("2015-03-15")});
    }

    // Saves a field text and gives what the head row then holds.
    QVariant saveField(const char *name, const QString &text, const char *column)
    {
        field(name)->setText(text);
        editor->Save();
        return stored(column);
    }

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    ProgramContext context;
    std::unique_ptr<ucSettings> editor;
};

TEST_F(UcSettingsTest, ReadShowsTheHeadRow)
{
    openSampleDocument(-1);
    // Read fills the fields without counting as an edit, which the last check here relies on.
    editor->Read();

    EXPECT_EQ(field("txtTitle")->text(), QStringLiteral("Brüche"));
    EXPECT_EQ(field("txtDescription")->text(), QStringLiteral("Kürzen und erweitern"));
    EXPECT_EQ(field("txtPageTopic")->text(), QStringLiteral("Mathematik"));
    EXPECT_EQ(field("txtAudience")->text(), QStringLiteral("Klasse 6"));
    EXPECT_EQ(field("txtPageType")->text(), QStringLiteral("Übung"));
    EXPECT_EQ(field("txtAuthor")->text(), QStringLiteral("Frau Meier"));
    EXPECT_EQ(field("txtCopyright")->text(), QStringLiteral("Schule am See"));
    EXPECT_EQ(field("txtID")->text(), QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    EXPECT_EQ(field("txtVersion")->text(), QStringLiteral("4"));
    EXPECT_EQ(field<QComboBox>("cmbContentLanguage")->currentText(), QStringLiteral("en"));
    // Stored as 2015-03-15 and shown as day.month.year.
    EXPECT_EQ(field("txtDate")->text(), QStringLiteral("15.03.2015"));
    EXPECT_TRUE(field<QCheckBox>("chkInclude")->isChecked()) << "any non-zero value ticks the box";
    EXPECT_TRUE(editor->IncludeScript());
    EXPECT_EQ(editor->GetTitle(), QStringLiteral("Brüche"));
    EXPECT_FALSE(editor->DataChanged());
}

TEST_F(UcSettingsTest, ReadOfADocumentWithoutHeadRowShowsEmptyFields)
{
    // Text left over from an earlier document must not survive a Read that finds no head row.
    field("txtTitle")->setText(QStringLiteral("vom letzten Dokument"));
    editor->Read();
    EXPECT_TRUE(field("txtTitle")->text().isEmpty());
    // Without a head row the language shows as de and the include box is ticked.
    EXPECT_EQ(field<QComboBox>("cmbContentLanguage")->currentText(), QStringLiteral("de"));
    EXPECT_TRUE(field<QCheckBox>("chkInclude")->isChecked());
    EXPECT_FALSE(editor->DataChanged());
}

TEST_F(UcSettingsTest, SaveOnAQuizDocumentWithoutHeadRowCreatesIt)
{
    context.settings->SetTitle(QStringLiteral("Mein Test"));
    context.settings->SetAuthor(QStringLiteral("Herr Kurz"));
    context.settings->SetVersion(QStringLiteral("3"));
    ASSERT_EQ(headRows(), 0);
    // Reset fills the fields from the settings and gives a new ID, which Save then writes as the
    // row's GUID.
    editor->Reset();
    EXPECT_TRUE(editor->DataChanged()) << "Reset changes the fields";
    editor->Save();

    EXPECT_EQ(headRows(), 1);
    EXPECT_TRUE(context.document.IsModified());
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_EQ(stored("headGUID").toString(), field("txtID")->text());
    EXPECT_TRUE(isGuidText(stored("headGUID").toString()));
    EXPECT_EQ(stored("headTitle").toString(), QStringLiteral("Mein Test"));
    EXPECT_EQ(stored("headAuthor").toString(), QStringLiteral("Herr Kurz"));
    // The version typed as the text "3" is stored as the number 3.
    EXPECT_EQ(stored("headVersion").toInt(), 3);
    EXPECT_EQ(stored("headIncludes").toInt(), 1);
    EXPECT_EQ(stored("headContentLanguage").toString(), QStringLiteral("de"));
    EXPECT_EQ(stored("headDate").toString(), Today);

    // A second save updates the row just created instead of adding another, so there is still one
    // row.
    field<QCheckBox>("chkInclude")->setChecked(false);
    editor->Save();
    EXPECT_EQ(stored("headIncludes").toInt(), 0);
    EXPECT_EQ(headRows(), 1);
}

TEST_F(UcSettingsTest, SaveWithoutEditWritesNothing)
{
    openSampleDocument();
    editor->Read();
    // The flag is cleared first, so a Save that writes nothing can be seen leaving it false.
    context.document.SetModified(false);
    editor->Save();
    EXPECT_FALSE(context.document.IsModified());
    EXPECT_EQ(stored("headVersion").toInt(), 4);

    // A forced save of unchanged fields writes the same row: still no change.
    editor->Save(true);
    EXPECT_FALSE(context.document.IsModified());

    // A flag already set stays set.
    context.document.SetModified(true);
    // Save never clears the modified flag; it only sets it.
    editor->Save(true);
    EXPECT_TRUE(context.document.IsModified());

    context.document.SetModified(false);
    field("txtAudience")->setText(QStringLiteral("Klasse 7"));
    editor->Save();
    EXPECT_TRUE(context.document.IsModified());
    EXPECT_EQ(stored("headAudience").toString(), QStringLiteral("Klasse 7"));
    // Editing the audience does not rewrite the title with some other value.
    EXPECT_EQ(stored("headTitle").toString(), QStringLiteral("Brüche"));
}

// A head row made elsewhere, beyond what the fields let anyone type: shown
// whole, and a save, forced or after passing through every field, leaves
// each column as it was, value and type.
TEST_F(UcSettingsTest, AStoredHeadIsShownWholeAndASaveKeepsIt)
{
    // A 40000-character title, braces around the GUID, a NULL topic, a number as audience, the
    // text 'TRUE' as includes, a full language name, version 1000 and a date with a time: none of
    // this could be typed into the fields.
    const QString longText = QString(40000, u'L');
    openDocumentWithHead({QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"), longText, QString(300, u'B'),
                          QVariant(), 42, QStringLiteral(" Typ "), QString(), QStringLiteral("(c)"),
                          QStringLiteral("TRUE"), QStringLiteral("Deutsch"), 1000,
                          QStringLiteral("2024-03-05 14:22:10")});
    // typeof and quote pair each cell's storage type with its literal value, so the string
    // compared after the saves catches any change of type as well as value.
    const QString cells = QStringLiteral(
        "SELECT quote(headGUID) || quote(headTitle) || quote(headDescription) || quote(headPageTopic) || "
        "quote(headAudience) || quote(headPageType) || quote(headAuthor) || quote(headCopyright) || "
        "typeof(headIncludes) || quote(headIncludes) || quote(headContentLanguage) || typeof(headVersion) || "
        "quote(headVersion) || quote(headDate) FROM head");
    const QString before = context.document.Store().Connection()->Scalar(cells).toString();
    editor->Read();
    EXPECT_EQ(field("txtTitle")->text(), longText);
    EXPECT_EQ(field("txtID")->text(), QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"));
    EXPECT_EQ(field("txtVersion")->text(), QStringLiteral("1000"));
    EXPECT_EQ(field<QComboBox>("cmbContentLanguage")->currentText(), QStringLiteral("Deutsch"));

    editor->Save(true);
    EXPECT_FALSE(context.document.IsModified());
    EXPECT_EQ(context.document.Store().Connection()->Scalar(cells).toString(), before);

    // Passing through every field by keyboard is no edit either.
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    field("txtTitle")->setFocus();
    // Fourteen Tabs walk on from the title through the other fields; each focus change in and out
    // must leave the values alone.
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Unlike the typed text in LanguageFieldIsCutToTwoCharactersWhenLeft, passing through the
    // combo keeps the stored 'Deutsch' whole.
    EXPECT_EQ(field<QComboBox>("cmbContentLanguage")->currentText(), QStringLiteral("Deutsch"));
    editor->Save(true);
    EXPECT_FALSE(context.document.IsModified());
    EXPECT_EQ(context.document.Store().Connection()->Scalar(cells).toString(), before);
}

TEST_F(UcSettingsTest, VersionRules)
{
    openSampleDocument();
    editor->Read();
    // The stored version stays within 1 to 999: 0, negatives, empty text and text with no number
    // give 1. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const struct { const char *text; int stored; } cases[] = {
        {"0", 1}, {"999", 999}, {"abc", 1}, {"", 1}, {"-5", 1}, {"2.5", 2}, {"3.5", 4},
        // Too large for 16 bits: kept within the range instead of failing.
        {"9e9", 999},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(saveField("txtVersion", QString::fromUtf8(c.text), "headVersion").toInt(), c.stored) << c.text;
        // Save converts only what it stores; the field text is left as typed.
        EXPECT_EQ(field("txtVersion")->text(), QString::fromUtf8(c.text)) << "the field keeps what was typed";
    }
    EXPECT_EQ(field("txtVersion")->maxLength(), 3);

    // The decimal comma is read through the default locale; the fixture's destructor restores it
    // afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(saveField("txtVersion", QStringLiteral("2,5"), "headVersion").toInt(), 2);
    EXPECT_EQ(saveField("txtVersion", QStringLiteral("3,5"), "headVersion").toInt(), 4);
}

TEST_F(UcSettingsTest, DateRules)
{
    openSampleDocument();
    editor->Read();
    // A day in the future, which the editor replaces by today's date.
    const QString future = QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    // One-digit day and month are accepted and shown with two digits, while a future date or text
    // that is no date is stored as today.
    const struct { QString text; QString stored; QString shown; } cases[] = {
        {QStringLiteral("31.12.2011"), QStringLiteral("2012-01-01"), QStringLiteral("01.01.2012")},
        {QStringLiteral("1.2.2013"), QStringLiteral("2013-02-01"), QStringLiteral("01.02.2013")},
        {future, Today, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("kein Datum"), Today, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(saveField("txtDate", c.text, "headDate").toString(), c.stored) << c.text.toStdString();
        // Reading back shows what was stored, not what was typed.
        editor->Read();
        EXPECT_EQ(field("txtDate")->text(), c.shown) << c.text.toStdString();
    }
}

TEST_F(UcSettingsTest, EachFieldMarksTheDataChanged)
{
    openSampleDocument();
    // Each text field is set to the same text "7"; after every Read, each one on its own must mark
    // the data changed.
    const char *texts[] = {"txtTitle", "txtDescription", "txtPageTopic", "txtAudience", "txtAuthor",
                           "txtCopyright", "txtID", "txtVersion", "txtPageType", "txtDate"};
    for (const char *name : texts) {
        editor->Read();
        ASSERT_FALSE(editor->DataChanged());
        field(name)->setText(QStringLiteral("7"));
        EXPECT_TRUE(editor->DataChanged()) << name;
        // SetDataChanged lets the caller clear the mark, and the next Read starts from unchanged
        // again.
        editor->SetDataChanged(false);
        EXPECT_FALSE(editor->DataChanged()) << name;
    }
    editor->Read();
    // Typing into the combo's edit text counts as an edit too, without picking an entry.
    field<QComboBox>("cmbContentLanguage")->setEditText(QStringLiteral("fr"));
    EXPECT_TRUE(editor->DataChanged());
    editor->Read();
    field<QCheckBox>("chkInclude")->setChecked(false);
    EXPECT_TRUE(editor->DataChanged());
    editor->SetDataChanged(true);
    EXPECT_TRUE(editor->DataChanged());
}

TEST_F(UcSettingsTest, ResetFillsTheDefaultsAndANewIdOnlyWhenAsked)
{
    context.settings->SetTitle(QStringLiteral("Vorgabe"));
    context.settings->SetDescription(QStringLiteral("Beschreibung"));
    context.settings->SetPageTopic(QStringLiteral("Thema"));
    context.settings->SetAudience(QStringLiteral("Alle"));
    context.settings->SetPageType(QStringLiteral("Test"));
    context.settings->SetCopyright(QStringLiteral("CC-BY"));
    // Author is not set here, so Reset must leave it blank.
    context.settings->SetContentLanguage(QStringLiteral("it"));
    openSampleDocument();
    editor->Read();
    const QString oldId = field("txtID")->text();
    field<QCheckBox>("chkInclude")->setChecked(false);

    // false keeps the current ID; every other field takes its default from the settings, the
    // version 1 and today's date, and the include box is ticked again although it was cleared
    // above.
    editor->Reset(false);
    EXPECT_EQ(field("txtID")->text(), oldId);
    EXPECT_EQ(field("txtTitle")->text(), QStringLiteral("Vorgabe"));
    EXPECT_EQ(field("txtDescription")->text(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(field("txtPageTopic")->text(), QStringLiteral("Thema"));
    EXPECT_EQ(field("txtAudience")->text(), QStringLiteral("Alle"));
    EXPECT_EQ(field("txtPageType")->text(), QStringLiteral("Test"));
    EXPECT_EQ(field("txtAuthor")->text(), QString());
    EXPECT_EQ(field("txtCopyright")->text(), QStringLiteral("CC-BY"));
    EXPECT_EQ(field("txtVersion")->text(), QStringLiteral("1"));
    EXPECT_EQ(field<QComboBox>("cmbContentLanguage")->currentText(), QStringLiteral("it"));
    EXPECT_EQ(field("txtDate")->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(field<QCheckBox>("chkInclude")->isChecked());

    // Without an argument Reset gives a new ID, with no braces, and a different one on every call.
    editor->Reset();
    const QString newId = field("txtID")->text();
    EXPECT_NE(newId, oldId);
    EXPECT_TRUE(isGuidText(newId)) << newId.toStdString();
    EXPECT_FALSE(newId.contains(QLatin1Char('{')) || newId.contains(QLatin1Char('}')));
    editor->Reset();
    EXPECT_NE(field("txtID")->text(), newId);
}

TEST_F(UcSettingsTest, NewIdAsksFirst)
{
    openSampleDocument();
    editor->Read();
    const QString oldId = field("txtID")->text();

    // No leaves the ID and the changed mark untouched; only Yes replaces the ID and marks the data
    // changed.
    dialogs.questionAnswer = UserDialogs::Answer::No;
    field<QPushButton>("cmdNewId")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto &asked = dialogs.messages.first();
    EXPECT_EQ(asked.text, QStringLiteral("Neue eindeutige ID erzeugen und einfügen?"));
    EXPECT_EQ(asked.title, QStringLiteral("Neue ID"));
    EXPECT_EQ(asked.icon, UserDialogs::Icon::Question);
    EXPECT_EQ(asked.buttons, UserDialogs::Buttons::YesNo);
    EXPECT_EQ(field("txtID")->text(), oldId);
    EXPECT_FALSE(editor->DataChanged());

    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    field<QPushButton>("cmdNewId")->click();
    EXPECT_NE(field("txtID")->text(), oldId);
    EXPECT_TRUE(isGuidText(field("txtID")->text()));
    EXPECT_TRUE(editor->DataChanged());
}

TEST_F(UcSettingsTest, ResetAsksWhetherToGiveANewIdResetsOnYesOrNoAndCancelKeepsEveryField)
{
    context.settings->SetTitle(QStringLiteral("Vorgabe"));
    openSampleDocument();
    editor->Read();
    const QString oldId = field("txtID")->text();
    // A snapshot of every field, compared whole after Cancel.
    const PageHead before = editor->Fields();

    // Escape or closing the box answers Cancel.
    dialogs.questionAnswer = UserDialogs::Answer::Cancel;
    field<QPushButton>("cmdReset")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(editor->Fields(), before);
    EXPECT_FALSE(editor->DataChanged());
    dialogs.messages.clear();

    // No still resets the fields from the settings but keeps the ID; No is also the default
    // button.
    dialogs.questionAnswer = UserDialogs::Answer::No;
    field<QPushButton>("cmdReset")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto &asked = dialogs.messages.first();
    EXPECT_EQ(asked.text, QStringLiteral("Soll beim Zurücksetzen der Felder eine neue ID vergeben werden?"));
    EXPECT_EQ(asked.title, QStringLiteral("Felder auf Standardwerte zurücksetzen..."));
    EXPECT_EQ(asked.icon, UserDialogs::Icon::Question);
    EXPECT_EQ(asked.buttons, UserDialogs::Buttons::YesNoCancel);
    EXPECT_EQ(asked.defaultAnswer, UserDialogs::Answer::No);
    EXPECT_EQ(field("txtTitle")->text(), QStringLiteral("Vorgabe"));
    EXPECT_EQ(field("txtID")->text(), oldId);

    // The title is cleared first so that the refilled Vorgabe shows that Yes resets the fields as
    // well as giving a new ID.
    field("txtTitle")->clear();
    dialogs.questionAnswer = UserDialogs::Answer::Yes;
    field<QPushButton>("cmdReset")->click();
    EXPECT_EQ(field("txtTitle")->text(), QStringLiteral("Vorgabe"));
    EXPECT_NE(field("txtID")->text(), oldId);
    EXPECT_TRUE(isGuidText(field("txtID")->text()));
}

TEST_F(UcSettingsTest, SaveAsDefaultStoresTheFieldsButNotIdDateAndIncludeBox)
{
    openSampleDocument();
    editor->Read();
    field("txtVersion")->setText(QStringLiteral("7"));
    field<QCheckBox>("chkInclude")->setChecked(false);
    // A successful save as default shows no message box.
    field<QPushButton>("cmdSave")->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A new cSettings on the same path reads the file, so these checks see what was written, not
    // what is held in memory.
    const cSettings reread(QStringLiteral("LumoQuiz"), storePath());
    EXPECT_EQ(reread.Title(), QStringLiteral("Brüche"));
    EXPECT_EQ(reread.Description(), QStringLiteral("Kürzen und erweitern"));
    EXPECT_EQ(reread.PageTopic(), QStringLiteral("Mathematik"));
    EXPECT_EQ(reread.Audience(), QStringLiteral("Klasse 6"));
    EXPECT_EQ(reread.PageType(), QStringLiteral("Übung"));
    EXPECT_EQ(reread.Author(), QStringLiteral("Frau Meier"));
    EXPECT_EQ(reread.Copyright(), QStringLiteral("Schule am See"));
    // The version is kept as the text typed in the field.
    EXPECT_EQ(reread.Version(), QStringLiteral("7"));
    EXPECT_EQ(reread.ContentLanguage(), QStringLiteral("en"));
    // The include box was cleared above, yet the stored default keeps its true.
    EXPECT_TRUE(context.settings->HeadIncludes()) << "the include box is no default";
    const QString written = QString::fromUtf8([&] {
        QFile file(storePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }());
    // Neither the document's ID nor its date reaches the settings file.
    EXPECT_FALSE(written.contains(QStringLiteral("0A1B2C3D")));
    EXPECT_FALSE(written.contains(QStringLiteral("15.03.2015")));

    // A new document of this run gets them.
    context.document.Store().CreateDB();
    editor->Reset();
    EXPECT_EQ(field("txtTitle")->text(), QStringLiteral("Brüche"));
    EXPECT_EQ(field("txtVersion")->text(), QStringLiteral("7"));
}

TEST_F(UcSettingsTest, SaveAsDefaultShowsItsOwnErrors)
{
    // blocker is a plain file, so the settings path below it cannot be written and saving the
    // defaults fails.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    context.settings = std::make_unique<cSettings>(QStringLiteral("LumoQuiz"), dir.filePath(QStringLiteral("blocker/Lumo.ini")));

    field<QPushButton>("cmdSave")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const auto &box = dialogs.messages.first();
    EXPECT_EQ(box.title, QStringLiteral("Fehler..."));
    EXPECT_EQ(box.icon, UserDialogs::Icon::Critical);
    EXPECT_EQ(box.buttons, UserDialogs::Buttons::Ok);
    // The message starts with the error number and description; the lines after it name each step
    // the error passed through, from cSettings.SaveSettings up to the button's handler.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error: 75\r\nDescription: "))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("\r\n cSettings.SaveSettings.0\r\n ucSettings.cmdSave_Click.0")))
        << box.text.toStdString();
}

TEST_F(UcSettingsTest, ErrorsOfReadAndSaveCarryTheirTags)
{
    // A model on which CreateDB was never called, so there is no database for Read or Save to
    // reach.
    context.document.SetStore(std::make_unique<cModel>(DocumentKind::Quiz)); // no document
    for (const bool reading : {true, false}) {
        try {
            if (reading)
                editor->Read();
            else
                editor->Save(true);
            ADD_FAILURE() << "no error without a document";
        } catch (const LumoError &e) {
            // Each error gets the tag of the method it passed through appended to its source,
            // after a CRLF.
            EXPECT_TRUE(e.source().endsWith(reading ? QStringLiteral("\r\n ucSettings.Read.0")
                                                    : QStringLiteral("\r\n ucSettings.Save.0")))
                << e.source().toStdString();
        }
    }
    // Read and Save only throw; neither shows a message box for these errors.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(UcSettingsTest, LanguageFieldIsCutToTwoCharactersWhenLeft)
{
    auto *language = field<QComboBox>("cmbContentLanguage");
    QStringList entries;
    for (int i = 0; i < language->count(); ++i)
        entries << language->itemText(i);
    // Each entry is a code followed by the language's name; the combo is editable, so other codes
    // can be typed in.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("de Deutsch"), QStringLiteral("en Englisch"),
                                    QStringLiteral("fr Französisch"), QStringLiteral("it Italienisch"),
                                    QStringLiteral("es Spanisch")}));
    EXPECT_TRUE(language->isEditable());

    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));

    // Typed text is cut when the focus moves on.
    language->setFocus();
    language->lineEdit()->selectAll();
    QTest::keyClicks(language->lineEdit(), QStringLiteral("Deutsch"));
    EXPECT_EQ(language->currentText(), QStringLiteral("Deutsch"));
    QTest::keyClick(language, Qt::Key_Tab);
    EXPECT_TRUE(field("txtPageType")->hasFocus());
    // On leaving, the typed text is cut to its first two characters, so Deutsch becomes De; Tab
    // also moves on to the page type field.
    EXPECT_EQ(language->currentText(), QStringLiteral("De"));

    // An entry chosen from the list stands for its code.
    language->setFocus();
    language->setCurrentIndex(1);
    ASSERT_EQ(language->currentText(), QStringLiteral("en Englisch"));
    // Stepping down from en to the next entry shows only its code, fr, which Save then stores.
    QTest::keyClick(language, Qt::Key_Down);
    EXPECT_EQ(language->currentText(), QStringLiteral("fr"));
    editor->Save(true);
    EXPECT_EQ(stored("headContentLanguage").toString(), QStringLiteral("fr"));
}

TEST_F(UcSettingsTest, ScreenReaderNamesAndKeyboardOrder)
{
    // Each accessible name is its label's text without the & mnemonic; buttons and the check box
    // have no label and carry the name themselves.
    const struct { const char *name; const char *accessible; const char *label; } fields[] = {
        {"txtTitle", "Titel:", "&Titel:"},
        {"txtDescription", "Beschreibung:", "&Beschreibung:"},
        {"txtPageTopic", "Thema:", "T&hema:"},
        {"txtAudience", "Zielgruppe:", "&Zielgruppe:"},
        {"txtAuthor", "Autor:", "&Autor:"},
        {"txtCopyright", "Urheber:", "&Urheber:"},
        {"txtID", "ID:", "&ID:"},
        {"cmdNewId", "Neue ID", nullptr},
        {"txtVersion", "Version:", "&Version:"},
        {"cmbContentLanguage", "Sprache:", "&Sprache:"},
        {"txtPageType", "Typ:", "&Typ:"},
        {"txtDate", "Datum:", "&Datum:"},
        {"chkInclude", "Script und Style Sheet Dateien einbinden", nullptr},
        {"cmdReset", "Zurücksetzen", nullptr},
        {"cmdSave", "Als Standard speichern", nullptr},
    };
    // Labels are matched to their fields through buddy, which is also what makes the mnemonic move
    // focus to that field.
    QHash<QWidget *, QString> labels;
    for (QLabel *label : editor->findChildren<QLabel *>()) {
        if (label->buddy())
            labels.insert(label->buddy(), label->text());
    }
    QList<QWidget *> expectedOrder;
    for (const auto &f : fields) {
        QWidget *widget = field<QWidget>(f.name);
        ASSERT_NE(widget, nullptr);
        expectedOrder << widget;
        EXPECT_EQ(widget->accessibleName(), QString::fromUtf8(f.accessible)) << f.name;
        if (f.label) {
            EXPECT_EQ(labels.value(widget), QString::fromUtf8(f.label)) << f.name;
        }
    }
    EXPECT_EQ(field<QPushButton>("cmdNewId")->text(), QStringLiteral("&Neue ID"));
    EXPECT_EQ(field<QPushButton>("cmdReset")->text(), QStringLiteral("&Zurücksetzen"));
    EXPECT_EQ(field<QPushButton>("cmdSave")->text(), QStringLiteral("Als Standard speichern"));

    // Tab walks the fields in the order they are laid out.
    QList<QWidget *> order{expectedOrder.first()};
    // Follows the focus chain from the first field and keeps only the listed widgets, skipping
    // labels and the inner parts of fields, until all of them have been met.
    for (QWidget *w = expectedOrder.first()->nextInFocusChain(); order.size() < expectedOrder.size();
         w = w->nextInFocusChain()) {
        if (expectedOrder.contains(w))
            order << w;
    }
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(UcSettingsTest, FieldLooks)
{
    // The grey background sets the ID field apart.
    EXPECT_EQ(field("txtID")->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(field("txtVersion")->maxLength(), 3);
    EXPECT_EQ(field("txtVersion")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // 10 is the length of dd.MM.yyyy.
    EXPECT_EQ(field("txtDate")->maxLength(), 10);
    EXPECT_EQ(field("txtDate")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Every caption and field shows whole at the editor's smallest size, and the
// short fields hold what they are made for. LUMO_SCREENSHOT_DIR keeps a
// picture of it (run with QT_SCALE_FACTOR=2 for the large one).
TEST_F(UcSettingsTest, NothingIsCutOff)
{
    openSampleDocument();
    editor->Read();
    // Wide digits and a wide letter make the date and the ID about as wide as they can get.
    field("txtDate")->setText(QStringLiteral("28.08.2088"));
    field("txtID")->setText(QStringLiteral("WWWWWWWW-8888-8888-8888-888888888888"));
    auto *page = editor->findChild<QWidget *>(QStringLiteral("ucSettingsPage"));
    ASSERT_NE(page, nullptr);
    // The smallest size the page asks for, but at least 640 wide.
    editor->resize(page->minimumSizeHint().expandedTo(QSize(640, 0)));
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    QApplication::processEvents();

    for (QWidget *w : page->findChildren<QWidget *>()) {
        // The inner parts of line edits and combos are laid out by their owners, so only whole
        // fields and captions are checked.
        if (!w->isVisible() || qobject_cast<QLineEdit *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        const QSize need = w->minimumSizeHint();
        EXPECT_GE(w->width(), need.width()) << w->objectName().toStdString() << " " << w->metaObject()->className();
        EXPECT_GE(w->height(), need.height()) << w->objectName().toStdString();
        const QRect inPage(w->mapTo(page, QPoint()), w->size());
        EXPECT_TRUE(page->rect().contains(inPage)) << w->objectName().toStdString();
    }
    for (const char *name : {"txtVersion", "txtDate"}) {
        QLineEdit *edit = field(name);
        // An empty version field is measured with 888, the three characters its maximum length
        // allows; the 4 pixels leave room for the frame.
        const int text = edit->fontMetrics().horizontalAdvance(edit->text().isEmpty() ? QStringLiteral("888") : edit->text());
        EXPECT_GT(edit->width(), text + 4) << name;
    }

    const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // The file name carries the scale factor, so a run at each scale keeps its own picture.
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        EXPECT_TRUE(editor->grab().save(QDir(folder).filePath(QStringLiteral("ucSettings-%1x.png").arg(scale))));
    }
}

} // namespace

} // namespace lumo
