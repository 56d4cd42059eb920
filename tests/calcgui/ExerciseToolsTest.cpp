// The variant editor's helpers: the function list, the picture dialog, the
// status line that checks the shown variant, names and keys.
#include "ExerciseEditorFixture.h"

#include "BrokenCodes.h"

#include "editors/calc/ExerciseForm.h"
#include "editors/calc/FunctionList.h"
#include "editors/calc/VariantStatus.h"
#include "WaitUntil.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace lumo {

namespace {

// The list holds 18 functions in a fixed order. Row 0 is selected after load, so the syntax label
// shows "Zufall(von,bis)" before any click, and selecting row 16 switches it to that row's syntax.
TEST_F(ExerciseEditor, FunctionListHoldsTheLanguageInOrder)
{
    openNew();
    auto *list = named<QListWidget>(QStringLiteral("Funktionen"));
    ASSERT_EQ(list->count(), 18);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Zufallszahl von Zahlenraum"));
    EXPECT_EQ(list->item(10)->text(), QStringLiteral("Quadratwurzel"));
    EXPECT_EQ(list->item(17)->text(), QStringLiteral("Zahlwort"));
    EXPECT_EQ(list->currentRow(), 0);
    QLabel *syntax = editor->Form().functions->Syntax();
    EXPECT_EQ(syntax->text(), QStringLiteral("Zufall(von,bis)"));
    list->setCurrentRow(16);
    EXPECT_EQ(syntax->text(), QStringLiteral("Rest(dividend, divisor)"));
    // Every label is shown whole.
    for (int row = 0; row < list->count(); ++row)
        EXPECT_LE(list->visualItemRect(list->item(row)).right(), list->viewport()->width()) << row;
}

TEST_F(ExerciseEditor, FunctionInsertsAtTheCaretReplacingTheSelection)
{
    // In the code "$a = X + 1", positions 5 to 6 select the X, so the inserted function replaces
    // it.
    open({{QStringLiteral("G"), 0, {}, QStringLiteral("$a = X + 1"), {}}});
    auto *list = named<QListWidget>(QStringLiteral("Funktionen"));
    QTextCursor cursor = code()->textCursor();
    cursor.setPosition(5);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    code()->setTextCursor(cursor);

    // Double click on "Potenz".
    list->setCurrentRow(7);
    // Row 7 is Potenz. A click followed by a double click at the item's centre acts as a real
    // double click: it replaces X with "Potenz(zahl,exponent)" and gives the focus back to the
    // code editor.
    const QRect item = list->visualItemRect(list->item(7));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(code()->toPlainText(), QStringLiteral("$a = Potenz(zahl,exponent) + 1"));
    EXPECT_EQ(QApplication::focusWidget(), code());
    EXPECT_TRUE(editor->DataChanged());

    // A click on the syntax label inserts it at the caret.
    list->setCurrentRow(0);
    // A click on the syntax label inserts row 0's syntax at the caret, which sits right after the
    // closing parenthesis of the previous insertion.
    QTest::mouseClick(editor->Form().functions->Syntax(), Qt::LeftButton);
    EXPECT_EQ(code()->toPlainText(), QStringLiteral("$a = Potenz(zahl,exponent)Zufall(von,bis) + 1"));

    // Enter on an entry, for the keyboard.
    list->setFocus();
    // Enter on row 12, with the list focused, inserts that row's syntax at the caret, right after
    // the text the label click put there.
    list->setCurrentRow(12);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(code()->toPlainText().contains(QStringLiteral("Zufall(von,bis)zahl + zahl")));
}

TEST_F(ExerciseEditor, PictureDialogTrimsTheChosenPathAndCancelKeepsTheField)
{
    open({{QStringLiteral("G"), 0, {}, {}, QStringLiteral("alt.png")}});
    // chooseFile sets the answer of the next file dialog, and each dialog's title, filters and
    // filter index are recorded. The path comes back with blanks around it; the field gets it
    // trimmed, with the space inside kept.
    dialogs.chooseFile(QStringLiteral("  /bilder/mein bild.png  "));
    QTest::mouseClick(named<QToolButton>(QStringLiteral("Bild einfügen")), Qt::LeftButton);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.fileDialogs[0].title, QStringLiteral("Bild einfügen"));
    EXPECT_EQ(dialogs.fileDialogs[0].filters, QStringList{QStringLiteral("Bilder (*.JPG; *.GIF; *.PNG; *.SVG)")});
    EXPECT_EQ(dialogs.fileDialogs[0].filterIndex, 1);
    EXPECT_EQ(image()->text(), QStringLiteral("/bilder/mein bild.png"));
    EXPECT_TRUE(editor->DataChanged());
    editor->Save(false);
    EXPECT_EQ(stored(QStringLiteral("exerciseImage"), QStringLiteral("G")).toString(), QStringLiteral("/bilder/mein bild.png"));

    // After cancelFileDialog, ChooseImage leaves the field as it was, reports no change and shows
    // no message.
    dialogs.cancelFileDialog();
    editor->ChooseImage();
    EXPECT_EQ(image()->text(), QStringLiteral("/bilder/mein bild.png"));
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ExerciseEditor, StatusLineShowsErrorWithItsLineAndClearsWhenMended)
{
    // The code lines are joined by CR LF, as stored. A shown variant is checked after a pause, so
    // the status is pending at once. The first result lists the drawn values, and MarkedLine -1
    // means no line is marked.
    open({{QStringLiteral("G"), 0, QStringLiteral("{$a} + {$b} = {?c}"),
           QStringLiteral("$a = Zufall(1,9)\r\n$b = Zufall(1,9)\r\n$c = $a + $b"), {}}});
    VariantStatus &status = editor->Status();
    EXPECT_TRUE(status.Pending()) << "a shown variant is checked after the pause";
    LUMO_WAIT_UNTIL(!status.Pending(), 3000);
    ASSERT_FALSE(status.Pending());
    EXPECT_TRUE(status.Text().startsWith(QStringLiteral("Variante in Ordnung: a = "))) << status.Text().toStdString();
    EXPECT_EQ(code()->MarkedLine(), -1);

    // Typing waits for the pause; the check then names the broken line.
    QTextCursor cursor = code()->textCursor();
    // Start, Down and EndOfLine put the caret at the end of "$b = Zufall(1,9)". Enter and "$=3"
    // then make a new third line, which the message calls Zeile 3 while MarkedLine counts from 0
    // and gives 2.
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down);
    cursor.movePosition(QTextCursor::EndOfLine);
    code()->setTextCursor(cursor);
    code()->setFocus();
    typeKeys(code(), QStringLiteral("\n$=3"));
    // Right after typing, the check is pending and the status still shows the earlier result.
    EXPECT_TRUE(status.Pending());
    EXPECT_TRUE(status.Text().startsWith(QStringLiteral("Variante in Ordnung")));
    LUMO_WAIT_UNTIL(!status.Pending(), 3000);
    ASSERT_FALSE(status.Pending());
    EXPECT_EQ(status.Text(), QStringLiteral("Zeile 3: Vor dem „=“ fehlt der Name der Variablen: $=3"));
    EXPECT_EQ(code()->MarkedLine(), 2);

    // An unknown function only the script run finds.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(code(), Qt::Key_Backspace);
    // Three backspaces remove "$=3" and leave the caret on the empty third line. "$d = Wurzl(4)"
    // is typed there, and checkNow runs the check without waiting for the pause.
    QTest::keyClicks(code(), QStringLiteral("$d = Wurzl(4)"));
    checkNow(status);
    EXPECT_EQ(status.Text(),
              QStringLiteral("Zeile 3: Unbekannte Funktion oder Variable „Wurzl“ (Groß- und Kleinschreibung beachten)."));
    EXPECT_EQ(code()->MarkedLine(), 2);

    // From the end of "$d = Wurzl(4)", four Left moves pass ")", "4", "(" and "l", so the "e"
    // lands between "Wurz" and "l" and gives "Wurzel(4)".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(code(), Qt::Key_Left);
    QTest::keyClicks(code(), QStringLiteral("e"));
    EXPECT_TRUE(code()->toPlainText().contains(QStringLiteral("\n$d = Wurzel(4)\n"))) << code()->toPlainText().toStdString();
    // No checkNow here: the edit alone starts a new check after the pause. The values are listed
    // in code order, so d = 2 comes before c.
    LUMO_WAIT_UNTIL(!status.Pending(), 3000);
    ASSERT_FALSE(status.Pending());
    EXPECT_TRUE(status.Text().startsWith(QStringLiteral("Variante in Ordnung: a = "))) << status.Text().toStdString();
    EXPECT_TRUE(status.Text().contains(QStringLiteral(", d = 2, c = "))) << status.Text().toStdString();
    EXPECT_EQ(code()->MarkedLine(), -1);
}

// Each case gives the text, the code, the expected message and the zero-based line to mark; its
// what field names the test.
class BrokenCodeInTheEditor : public ExerciseEditor, public ::testing::WithParamInterface<BrokenCodes::Case>
{
};

// The status line says what lumo check says, underlines the line it names,
// and a screen reader reads the same sentence as the label's name.
TEST_P(BrokenCodeInTheEditor, StatusLineNamesTheAuthorsLine)
{
    const BrokenCodes::Case &c = GetParam();
    open({{QStringLiteral("G"), 0, QString::fromUtf16(c.text), QString::fromUtf16(c.code), {}}});
    VariantStatus &status = editor->Status();
    checkNow(status);
    const QString message = QString::fromUtf16(c.message);
    EXPECT_EQ(status.Text(), message);
    EXPECT_EQ(code()->MarkedLine(), c.line);
    // named fails unless exactly one control has the message as its accessible name.
    EXPECT_EQ(named<QLabel>(message)->text(), message);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenCodeInTheEditor, ::testing::ValuesIn(BrokenCodes::Cases),
                         [](const auto &info) { return std::string(info.param.what); });

// Each TextCase adds to the line a zero-based column and a length, which locate the mark inside
// the text.
class BrokenTextInTheEditor : public ExerciseEditor, public ::testing::WithParamInterface<BrokenCodes::TextCase>
{
};

// An error in the text names the text's line in the status line, and the
// text editor underlines the place as the code editor underlines a line:
// a red wave from the place's first character for its length.
TEST_P(BrokenTextInTheEditor, StatusLineNamesTheTextsLineAndTheTextIsUnderlined)
{
    const BrokenCodes::TextCase &c = GetParam();
    open({{QStringLiteral("G"), 0, QString::fromUtf16(c.text), QString::fromUtf16(c.code), {}}});
    VariantStatus &status = editor->Status();
    checkNow(status);
    const QString message = QString::fromUtf16(c.message);
    EXPECT_EQ(status.Text(), message);
    EXPECT_EQ(named<QLabel>(message)->text(), message);
    // An error in the text leaves the code editor with no marked line and no extra selections.
    EXPECT_EQ(code()->MarkedLine(), -1);
    EXPECT_TRUE(code()->extraSelections().isEmpty());
    EXPECT_EQ(text()->MarkedLine(), c.line);
    const QList<QTextEdit::ExtraSelection> marks = text()->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    const QTextCursor &place = marks[0].cursor;
    // The mark starts at the block's position plus the column and spans the length. For a block
    // starting at 10, column 3 and length 2, it covers 13 to 15.
    const QTextBlock block = text()->document()->findBlockByNumber(c.line);
    EXPECT_EQ(place.selectionStart(), block.position() + c.column);
    EXPECT_EQ(place.selectionEnd(), block.position() + c.column + c.length);
    EXPECT_EQ(marks[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
    EXPECT_EQ(marks[0].format.underlineColor(), QColor(Qt::red));

    // Mended, the mark goes.
    text()->selectAll();
    // Typing "Gut" over the whole selected text mends it. The next check passes, and both the
    // marked line and the wave go.
    QTest::keyClicks(text(), QStringLiteral("Gut"));
    checkNow(status);
    EXPECT_TRUE(status.Text().startsWith(QStringLiteral("Variante in Ordnung"))) << status.Text().toStdString();
    EXPECT_EQ(text()->MarkedLine(), -1);
    EXPECT_TRUE(text()->extraSelections().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenTextInTheEditor, ::testing::ValuesIn(BrokenCodes::TextCases),
                         [](const auto &info) { return std::string(info.param.what); });

// The status text is the label's accessible name, whose change Qt announces
// to a screen reader; the description says what the line is.
TEST_F(ExerciseEditor, ScreenReaderReadsTheStatusAsTheLabelsName)
{
    // a = 2 + 3 = 5 and b = 5 + 8 = 13. The lookup by that exact sentence shows that the status
    // text is the label's accessible name.
    open({{QStringLiteral("G"), 0, QStringLiteral("{$a}"), QStringLiteral("$a = 2 + 3\r\n$b = $a + 8"), {}}});
    VariantStatus &status = editor->Status();
    checkNow(status);
    auto *label = named<QLabel>(QStringLiteral("Variante in Ordnung: a = 5, b = 13"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->accessibleDescription(), QStringLiteral("Prüfung der Variante"));

    typeAtEnd(code(), QStringLiteral("*"));
    checkNow(status);
    const QString broken = QStringLiteral("Zeile 2: Syntax-Fehler: So ist die Zeile kein gültiger Ausdruck "
                                          "(Operatoren, Kommas und Klammern prüfen).");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), broken);
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Prüfung der Variante"));
}

TEST_F(ExerciseEditor, EmptyVariantIsSaidToBeEmpty)
{
    // An untitled variant reports that it is empty, with no marked line. Text alone, with no code,
    // already passes, with no values to list.
    openNew();
    VariantStatus &status = editor->Status();
    checkNow(status);
    EXPECT_EQ(status.Text(), QStringLiteral("Die Variante ist leer."));
    EXPECT_EQ(code()->MarkedLine(), -1);
    typeAtEnd(text(), QStringLiteral("Hallo"));
    checkNow(status);
    EXPECT_EQ(status.Text(), QStringLiteral("Variante in Ordnung"));
}

TEST_F(ExerciseEditor, NewValuesDrawAgainAndChangeNothing)
{
    // Zufall draws from 1 to 1000000. Across five checks more than one distinct status is
    // expected, yet drawing new values leaves DataChanged false and the document unmodified.
    open({{QStringLiteral("G"), 0, QStringLiteral("{$a}"), QStringLiteral("$a = Zufall(1,1000000)"), {}}});
    VariantStatus &status = editor->Status();
    checkNow(status);
    auto *button = named<QToolButton>(QStringLiteral("Neue Werte"));
    EXPECT_FALSE(button->toolTip().isEmpty());
    QStringList drawn{status.Text()};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
        LUMO_WAIT_UNTIL(!status.Pending(), 5000);
        drawn.append(status.Text());
    }
    drawn.removeDuplicates();
    EXPECT_GT(drawn.size(), 1) << qPrintable(drawn.join(u'|'));
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_FALSE(context.document.IsModified());
}

TEST_F(ExerciseEditor, EveryControlHasANameAndTheAccessKeysReachThem)
{
    // The titles carry ampersands before E, B and F. Every visible control that Tab can reach must
    // have an accessible name for a screen reader.
    openNew();
    EXPECT_EQ(editor->Form().fraCode->title(), QStringLiteral("Aufgabenparameter und &Ergebnisberechnung"));
    EXPECT_EQ(editor->Form().lblImage->text(), QStringLiteral("&Bild:"));
    EXPECT_EQ(editor->Form().functions->Caption()->text(), QStringLiteral("&Funktionen"));
    for (QWidget *widget : editor->findChildren<QWidget *>()) {
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisible()) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className() << " "
                                                             << widget->objectName().toStdString();
        }
    }
    // Access keys reach their targets only in the active window, so the editor is activated first.
    // Alt+A reaches the text through the group box title, Alt+E the code, Alt+B the picture field
    // and Alt+F the function list.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    const struct
    {
        Qt::Key key;
        QWidget *target;
    } keys[] = {{Qt::Key_A, text()}, {Qt::Key_E, code()}, {Qt::Key_B, image()},
                {Qt::Key_F, editor->Form().functions->List()}};
    for (const auto &k : keys) {
        QTest::keyClick(editor.get(), k.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), k.target)
            << char(k.key) << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
    // Alt+W must start exactly one check within 2000 ms; the spy on Checked counts it.
    QSignalSpy drawn(&editor->Status(), &VariantStatus::Checked);
    QTest::keyClick(editor.get(), Qt::Key_W, Qt::AltModifier);
    LUMO_WAIT_EQ(drawn.count(), 1, 2000);
    EXPECT_EQ(drawn.count(), 1) << "Alt+W draws new values";
}

}

} // namespace lumo
