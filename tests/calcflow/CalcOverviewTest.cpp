// LumoCalc's overview: every variant with ✓ once it compiles and runs, ⚠
// with the status line's message otherwise (the compiler's at once, the
// run's from the background), duplicated, moved and undone by keyboard, and
// the script in the new order.
#include "CalcFlowFixture.h"

#include "document/cModel.h"
#include "editors/calc/ucExercise.h"
#include "gui/DeleteUndoBar.h"
#include "gui/ProgramContext.h"
#include "windows/overview/OverviewList.h"
#include "windows/overview/OverviewModel.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace lumo {

namespace {

class CalcOverviewTest : public CalcFlowFixture
{
protected:
    OverviewList &list() const { return *window->Overview(); }
    QString shown(int row, int role = Qt::DisplayRole) const
    {
        return list().model()->index(row, 0).data(role).toString();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
};

struct Row
{
    const char16_t *text;
    const char16_t *code;
    const char16_t *mark;
    const char16_t *reason;
};

const Row Rows[] = {
    {u"Alpha: {$a} + 1 = {?b}", u"$a = Zufall(1,5)\r\n$b = $a + 1", u"✓", u""},
    {u"Beta: {$a}", u"$b = 2\r\n$a = Zufall(1,5", u"⚠",
     u"Zeile 2: Syntax-Fehler: Es fehlt eine schließende Klammer „)“."},
    {u"Gamma: {$b}", u"$a = Zufall(1,5)\r\n$b = Wurzel( $a ).toFixed(200)", u"⚠",
     u"Zeile 2: Ein Wert liegt außerhalb des erlaubten Bereichs (zum Beispiel zu viele Nachkommastellen oder eine zu "
     u"große Zahl)."},
    {u"", u"", u"", u""},
    {u"Delta: {$z}", u"$z = 7", u"✓", u""},
};

TEST_F(CalcOverviewTest, MarksComeFromCompilerAndRunAndTheVariantsMoveDuplicateAndUndoByKeyboard)
{
    const QString document = path(QStringLiteral("arbeit/marken.lumocalc"));
    {
        cModel made(DocumentKind::Calc);
        made.CreateDB();
        made.Connection()->Execute(QStringLiteral("DELETE FROM exercise"));
        int number = 0;
        for (const Row &row : Rows) {
            ++number;
            made.Connection()->Execute(
                QStringLiteral("INSERT INTO exercise (exerciseGUID,exerciseId,exerciseText,exerciseCode,exerciseImage,"
                               "exerciseLB) VALUES (?,?,?,?,'',0)"),
                {QStringLiteral("V%1").arg(number), number, QString::fromUtf16(row.text),
                 QString::fromUtf16(row.code)});
        }
        made.SaveFile(document);
    }
    start(document);
    click(QStringLiteral("btnExercise"));
    ASSERT_EQ(list().model()->rowCount(), 5);
    EXPECT_EQ(shown(0), QStringLiteral("1  Alpha: {$a} + 1 = {?b}"));
    EXPECT_EQ(shown(3), QStringLiteral("4  (leer)"));
    // The shown variant from the status line, the others from the
    // background check.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const Row &expected = Rows[row];
        if (row == 3)
            continue;
        const QString mark = QString::fromUtf16(expected.mark);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(row, OverviewModel::MarkRole) == mark; }, 20000))
            << qPrintable(shown(row, OverviewModel::MarkRole));
        EXPECT_EQ(shown(row, Qt::ToolTipRole), QString::fromUtf16(expected.reason));
    }
    EXPECT_EQ(shown(3, OverviewModel::MarkRole), QString()) << "an empty variant has nothing to check";
    EXPECT_EQ(shown(1, Qt::AccessibleTextRole),
              QStringLiteral("2  Beta: {$a}, Warnung: ") + QString::fromUtf16(Rows[1].reason));
    EXPECT_EQ(shown(0, Qt::AccessibleTextRole), QStringLiteral("1  Alpha: {$a} + 1 = {?b}, in Ordnung"));

    // Typing a mistake into the shown variant changes its mark alone.
    list().setFocus();
    press(Qt::Key_End);
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 5 von 5"));
    press(Qt::Key_Return);
    type(QStringLiteral("txtCode"), QStringLiteral("$z = zufall(1,5)"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(4, OverviewModel::MarkRole) == QStringLiteral("⚠"); }, 20000));
    EXPECT_TRUE(shown(4, Qt::ToolTipRole).contains(QStringLiteral("„zufall“"))) << qPrintable(shown(4, Qt::ToolTipRole));

    // Ctrl+D copies the first variant after itself; Alt+Up moves the last
    // to the top; Ctrl+Z in the list undoes the move, not the copy.
    list().setFocus();
    press(Qt::Key_Home);
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 2 von 6"));
    EXPECT_EQ(window->UndoBar()->Note(), QStringLiteral("Variante 1 dupliziert."));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtText"));
    EXPECT_EQ(text(QStringLiteral("txtText")), QString::fromUtf16(Rows[0].text));
    type(QStringLiteral("txtText"), QStringLiteral("Kopie: {$a} + 1 = {?b}"));
    list().setFocus();
    press(Qt::Key_End);
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 5 von 6"));
    EXPECT_EQ(window->UndoBar()->Note(), QStringLiteral("Variante 6 nach oben verschoben."));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(exercise().Caption(), QStringLiteral("Aufgabenvariante 6 von 6"));
    QStringList lines;
    for (int row = 0; row < list().model()->rowCount(); ++row)
        lines.append(shown(row).section(QLatin1Char(' '), 2, 2));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Alpha:"), QStringLiteral("Kopie:"), QStringLiteral("Beta:"),
                                  QStringLiteral("Gamma:"), QStringLiteral("(leer)"), QStringLiteral("Delta:")}));

    // The script has the variants in the list's order.
    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    click(QStringLiteral("mnuExportToClipboard"));
    const QString script = QGuiApplication::clipboard()->text();
    qsizetype at = -1;
    for (const char *word : {"Alpha:", "Kopie:", "Beta:", "Gamma:"}) {
        const qsizetype next = script.indexOf(QString::fromLatin1(word), at + 1);
        EXPECT_GT(next, at) << word;
        at = next;
    }
    EXPECT_GT(at, 0) << "the script was read";
}


// Every line is current right after each command and edit: the lines read
// afresh from the document give the same captions as the list shows.
TEST_F(CalcOverviewTest, EveryLineIsCurrentAfterEachCommandAndEdit)
{
    start();
    click(QStringLiteral("btnExercise"));
    const auto lines = [this] {
        QStringList shownLines;
        for (int row = 0; row < list().model()->rowCount(); ++row)
            shownLines.append(shown(row));
        return shownLines;
    };
    const auto expectCurrent = [&](const char *after) {
        SCOPED_TRACE(after);
        QStringList fresh;
        const auto entries = window->Body()->OverviewEntries();
        for (qsizetype row = 0; row < entries.size(); ++row)
            fresh.append(OverviewModel::Caption(int(row), entries.at(row)));
        EXPECT_EQ(lines(), fresh);
        EXPECT_EQ(list().currentIndex().row(), window->Body()->ShownPosition() - 1);
    };

    // Three variants typed one after the other: the one left keeps its
    // words at once (it was "(leer)" until one went back to it).
    type(QStringLiteral("txtText"), QStringLiteral("Erste {$a}"));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("1  Erste {$a}")}) << "typing changes the line at once";
    click(QStringLiteral("btnAdd"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("1  Erste {$a}"), QStringLiteral("2  (leer)")}));
    expectCurrent("New");
    type(QStringLiteral("txtText"), QStringLiteral("Zweite {$b}"));
    click(QStringLiteral("btnAdd"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("1  Erste {$a}"), QStringLiteral("2  Zweite {$b}"),
                                    QStringLiteral("3  (leer)")}));
    // An empty text: the code's words stand for it, as it is typed.
    type(QStringLiteral("txtCode"), QStringLiteral("$c = 3"));
    EXPECT_EQ(shown(2), QStringLiteral("3  $c = 3"));
    expectCurrent("typing code");
    type(QStringLiteral("txtText"), QStringLiteral("Dritte {$c}"));
    EXPECT_EQ(shown(2), QStringLiteral("3  Dritte {$c}"));
    // The text's own undo takes the line back with it.
    QTest::keyClick(control(QStringLiteral("txtText")), Qt::Key_Z, Qt::ControlModifier);
    expectCurrent("undo in the text");

    // From the middle: new again, then the structural steps and their undo.
    control(QStringLiteral("txtText"))->setFocus();
    click(QStringLiteral("btnFirst"));
    type(QStringLiteral("txtText"), QStringLiteral("Eins {$a}"));
    click(QStringLiteral("btnAdd"));
    EXPECT_EQ(shown(0), QStringLiteral("1  Eins {$a}"));
    expectCurrent("New after an edit of the first");
    type(QStringLiteral("txtText"), QStringLiteral("Vier {$d}"));
    click(QStringLiteral("btnDuplicate"));
    EXPECT_EQ(list().model()->rowCount(), 5);
    expectCurrent("Duplicate");
    type(QStringLiteral("txtText"), QStringLiteral("Fünf {$e}"));
    list().setFocus();
    press(Qt::Key_Up, Qt::AltModifier);
    expectCurrent("Alt+Up");
    press(Qt::Key_Down, Qt::AltModifier);
    expectCurrent("Alt+Down");
    click(QStringLiteral("btnDelete"));
    EXPECT_EQ(list().model()->rowCount(), 4);
    expectCurrent("Delete");
    list().setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list().model()->rowCount(), 5);
    expectCurrent("Undo of the delete");
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    expectCurrent("Undo of the moves");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list().model()->rowCount(), 4);
    expectCurrent("Undo of the duplicate");
    EXPECT_TRUE(lines().contains(QStringLiteral("4  Vier {$d}"))) << qPrintable(lines().join(u'|'));

    // Down to one variant, whose delete empties it.
    while (list().model()->rowCount() > 1)
        click(QStringLiteral("btnDelete"));
    expectCurrent("Delete down to one");
    click(QStringLiteral("btnDelete"));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("1  (leer)")});
    expectCurrent("Delete of the last");
}

}

} // namespace lumo
