// What Save makes of the head fields: version and date rules, the language
// list, and the head row written into a document.
#include "document/HeadRecord.h"
#include "document/HeadRules.h"
#include "document/cModel.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Parsing of the version field depends on the locale: the C locale reads "." as the decimal point,
// so "2.5" is a number there, while the German locale reads "," instead.
const QLocale C = QLocale::c();
const QLocale German(QLocale::German, QLocale::Germany);

// Halves go to the even neighbour: "2.5" and "2,5" give 2, "3.5" and "3,5" give 4. Clamping comes
// after rounding, so "998.7" rounds to 999 and "999.5" also ends at 999.
TEST(HeadRulesTest, VersionIsAWholeNumberFromOneTo999)
{
    // Each row gives the field text, the locale to read it in and the number expected to be
    // stored. Empty, unreadable and NaN text all give 1, as do values below 1. Values above 999
    // give 999, including values far past a 16-bit integer. Surrounding blanks are ignored, as " 7
    // " shows.
    const struct { const char *text; QLocale locale; int stored; } cases[] = {
        {"0", C, 1},        {"1000", C, 999},  {"abc", C, 1},     {"", C, 1},         {" 7 ", C, 7},
        {"2.5", C, 2},      {"3.5", C, 4},     {"998.7", C, 999}, {"999.5", C, 999},  {"-3", C, 1},
        {"2,5", German, 2}, {"3,5", German, 4}, {"12", German, 12},
        // Beyond any 16-bit number: kept within the range like any other.
        {"9e9", C, 999},    {"32768", C, 999}, {"-9e9", C, 1},    {"1e300", C, 999},  {"nan", C, 1},
    };
    // The text and the locale name go into the failure message, so a failing row can be found
    // among rows that share the same expected value.
    for (const auto &c : cases)
        EXPECT_EQ(HeadRules::Version(QString::fromUtf8(c.text), c.locale), c.stored)
            << c.text << " in " << c.locale.name().toStdString();
}

TEST(HeadRulesTest, DateFromTheFieldWithinItsRange)
{
    // A fixed present moment makes "today" and "in the future" the same on every run. Here it is
    // noon, so a time of 11:59 on that day is kept and 12:01 is not.
    const QDateTime now(QDate(2024, 6, 10), QTime(12, 0));
    // A day can be written with dots, slashes or dashes and with one- or two-digit parts. The
    // stored form is ISO, and a time is added only when the field had one; minutes without seconds
    // get ":00". A day before the earliest allowed one is raised to that day. A day after the
    // present moment, text that is no date, an impossible day or hour, and mixed separators all
    // fall back to today's date without a time.
    const struct { const char *text; const char *stored; } cases[] = {
        {"15.03.2015", "2015-03-15"},
        {" 5.3.2015 ", "2015-03-05"},
        {"05/03/2015", "2015-03-05"},
        {"5.3.15", "2015-03-05"},
        {"2015-03-05", "2015-03-05"},
        {"15.03.2015 10:20", "2015-03-15 10:20:00"},
        {"2015-03-15 10:20:30", "2015-03-15 10:20:30"},
        {"31.12.2011", "2012-01-01"},
        {"01.01.2012", "2012-01-01"},
        {"1.1.99", "2012-01-01"},
        {"10.06.2024", "2024-06-10"},
        {"10.06.2024 11:59", "2024-06-10 11:59:00"},
        // After the present moment: today.
        {"10.06.2024 12:01", "2024-06-10"},
        {"11.06.2024", "2024-06-10"},
        {"01.01.2999", "2024-06-10"},
        // No date: today.
        {"kein Datum", "2024-06-10"},
        {"", "2024-06-10"},
        {"31.02.2015", "2024-06-10"},
        {"15.03.2015 25:00", "2024-06-10"},
        {"15.03-2015", "2024-06-10"},
    };
    // StoredDate takes the present moment as an argument rather than reading the clock, which is
    // what keeps these rows repeatable.
    for (const auto &c : cases)
        EXPECT_EQ(HeadRules::StoredDate(QString::fromUtf8(c.text), now), QString::fromUtf8(c.stored)) << c.text;
}

TEST(HeadRulesTest, StoredDatesReadBackAsTheSameDay)
{
    const QDateTime now(QDate(2024, 6, 10), QTime(12, 0));
    // "heute" is no date, so its stored form is today. That checks the fallback value also
    // survives the round trip.
    for (const char *text : {"15.03.2015", "15.03.2015 10:20", "31.12.2011", "heute"}) {
        const QString stored = HeadRules::StoredDate(QString::fromUtf8(text), now);
        // DateText turns the stored ISO form back into the form shown in the field.
        const QString shown = HeadRecord::DateText(stored);
        // Only the first ten characters, the ISO day, are compared, because the shown form may
        // render the time differently from how it is stored.
        EXPECT_EQ(HeadRules::StoredDate(shown, now).left(10), stored.left(10)) << text;
    }
}

TEST(HeadRulesTest, LanguageListAndCode)
{
    // Each entry is a two-letter code, a blank and the language name, and the order of the list is
    // fixed.
    EXPECT_EQ(HeadRules::Languages(),
              (QStringList{QStringLiteral("de Deutsch"), QStringLiteral("en Englisch"), QStringLiteral("fr Französisch"),
                           QStringLiteral("it Italienisch"), QStringLiteral("es Spanisch")}));
    EXPECT_EQ(HeadRules::LanguageCode(QStringLiteral("fr Französisch")), QStringLiteral("fr"));
    // Without a leading code, the first two characters are taken as they stand, case included, so
    // "Deutsch" gives "De" and not "de".
    EXPECT_EQ(HeadRules::LanguageCode(QStringLiteral("Deutsch")), QStringLiteral("De"));
    // Text shorter than two characters is returned whole.
    EXPECT_EQ(HeadRules::LanguageCode(QStringLiteral("e")), QStringLiteral("e"));
}

TEST(HeadRulesTest, WriteAddsTheMissingRowAndReportsChanges)
{
    // Each model gets a freshly created database whose head table has no row yet.
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    PageHead fields = HeadRecord::NewQuizDefaults();
    fields.id = QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555");
    fields.title = QStringLiteral("Brüche");
    // "9e9" is far above the range, so the version is stored as 999.
    fields.version = QStringLiteral("9e9");
    // This day lies before the earliest allowed one, so it is stored raised to that day.
    fields.date = QStringLiteral("31.12.2011");
    fields.includeScript = false;
    const QDateTime now(QDate(2024, 6, 10), QTime(12, 0));

    // Write returns true when it changed the head table; here it has to insert the missing row.
    EXPECT_TRUE(HeadRules::Write(model, fields, now, QLocale::c()));
    auto rs = model.GetRecordset(QStringLiteral("Select * from head"), true);
    // The row count is asserted before the read, so that reading a row that does not exist is
    // never attempted.
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->Value(QStringLiteral("headGUID")).toString(), fields.id);
    EXPECT_EQ(rs->Value(QStringLiteral("headTitle")).toString(), fields.title);
    // The QVariant comparison checks the type as well as the value, so the version has to be
    // stored as an integer and not as text.
    EXPECT_EQ(rs->Value(QStringLiteral("headVersion")), QVariant(qlonglong(999)));
    // With includeScript false, the includes column holds 0.
    EXPECT_EQ(rs->Value(QStringLiteral("headIncludes")), QVariant(qlonglong(0)));
    // The language was never set on the fields, so "de" comes from the quiz defaults.
    EXPECT_EQ(rs->Value(QStringLiteral("headContentLanguage")).toString(), QStringLiteral("de"));
    EXPECT_EQ(rs->Value(QStringLiteral("headDate")).toString(), QStringLiteral("2012-01-01"));

    // The same fields again, and the fields as read back, are no change.
    EXPECT_FALSE(HeadRules::Write(model, fields, now, QLocale::c()));
    // Fields read back from the row and written again must count as no change, even though the
    // version and date were normalized on the first write.
    EXPECT_FALSE(HeadRules::Write(model, HeadRecord::Read(model), now, QLocale::c()));
    fields.author = QStringLiteral("Frau Meier");
    // One changed field is enough for Write to report a change.
    EXPECT_TRUE(HeadRules::Write(model, fields, now, QLocale::c()));
    rs = model.GetRecordset(QStringLiteral("Select * from head"), true);
    // The second write updated the row that was already there instead of adding a new one.
    EXPECT_EQ(rs->RecordCount(), 1);
}

// A head row made elsewhere, in forms the editor would not write: the
// fields as read and written back change no byte of it, and an edited field
// changes its own column only.
TEST(HeadRulesTest, WriteLeavesTheColumnsWhoseFieldsShowThemAsRead)
{
    // Each row names a column and a raw SQL expression for its value. Several values are out of
    // the editor's range or in forms it never writes: a 1000 version, 'TRUE' as text, a language
    // name, a numeric date, and a title built by repeating 'Lang ' 300 times.
    const struct { const char *column; const char *stored; } cases[] = {
        {"headGUID", "'{0F8FAD5B-D9CB-469F-A165-70867728950E}'"},
        {"headTitle", "replace(hex(zeroblob(300)),'00','Lang ')"},
        {"headDescription", "NULL"},
        {"headPageTopic", "42"},
        {"headAuthor", "' mit Blanks '"},
        {"headIncludes", "'TRUE'"},
        {"headContentLanguage", "'Deutsch'"},
        {"headVersion", "1000"},
        {"headDate", "'2024-03-05 14:22:10'"},
        {"headDate", "' 05.03.2024 '"},
        {"headDate", "'kein Datum'"},
        {"headDate", "45000.5"},
    };
    // A present moment after every stored date keeps the "in the future" rule from changing any of
    // them.
    const QDateTime now(QDate(2025, 6, 10), QTime(12, 0));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        SCOPED_TRACE(c.stored);
        // A new model for each case keeps the value set in one case out of the next.
        cModel model(DocumentKind::Quiz);
        model.CreateDB();
        auto db = model.Connection();
        // The row starts with only the columns that every case needs.
        db->Execute(QStringLiteral("INSERT INTO head (headGUID,headTitle,headVersion,headDate) VALUES "
                                   "('G','Titel',1,'2024-01-01')"));
        // The expression is spliced into the SQL unquoted, so NULL, numbers and SQL functions are
        // stored as their own storage types.
        db->Execute(QStringLiteral("UPDATE head SET %1=%2").arg(QLatin1String(c.column), QLatin1String(c.stored)));
        // typeof together with quote captures both the storage class and the exact value, so text
        // '42' and integer 42 compare as different cells.
        const QString cell = QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM head").arg(QLatin1String(c.column));
        const QString before = db->Scalar(cell).toString();

        PageHead fields = HeadRecord::Read(model);
        // Fields exactly as read must neither report a change nor touch the cell, whatever its
        // form.
        EXPECT_FALSE(HeadRules::Write(model, fields, now, QLocale::c()));
        EXPECT_EQ(db->Scalar(cell).toString(), before);

        // Changing the title has to rewrite that column only; every other column keeps its odd
        // form.
        fields.title = QStringLiteral("Neu");
        EXPECT_TRUE(HeadRules::Write(model, fields, now, QLocale::c()));
        EXPECT_EQ(db->Scalar(QStringLiteral("SELECT headTitle FROM head")).toString(), QStringLiteral("Neu"));
        // The title case is skipped here, because in that case the edited column is the one being
        // checked.
        if (qstrcmp(c.column, "headTitle") != 0)
            EXPECT_EQ(db->Scalar(cell).toString(), before);
    }
}

} // namespace

} // namespace lumo
