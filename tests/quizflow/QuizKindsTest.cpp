// A teacher builds a quiz of all five kinds in LumoQuiz's window by keyboard
// alone: the kind chosen by its access key and the arrows, the form of each
// kind filled with Tab and typing, the notes under it, the overview's line
// of each question, and the rows the document stores.
#include "QuizFlowFixture.h"
#include "WaitUntil.h"

#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "editors/quiz/ucQuestions.h"
#include "windows/overview/OverviewList.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace lumo {

namespace {

// Unlike QuizKeyboardTest, focused here reports the focus widget's own name. press has no fallback
// to the window, so some widget must have the focus when it is called.
class QuizKindsTest : public QuizFlowFixture
{
protected:
    QString focused() const
    {
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    void keys(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void tab(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            press(Qt::Key_Tab);
    }
    // A new question with its text, the kind chosen from the list by arrows.
    void newQuestion(const QString &text, int kindIndex)
    {
        // btnAdd puts the caret in txtQuestion, and Alt+T jumps to cmbKind. Each Down press moves
        // one kind further. Judging by the overview lines checked later, index 0 is the ordinary
        // kind and 1 to 4 are "Wahr oder falsch", "Kurzantwort", "Zahl" and "Zuordnung".
        click(QStringLiteral("btnAdd"));
        EXPECT_EQ(focused(), QStringLiteral("txtQuestion"));
        keys(text);
        press(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(focused(), QStringLiteral("cmbKind"));
        for (int i = 0; i < kindIndex; ++i)
            press(Qt::Key_Down);
    }
    QString notes() const { return control<QLabel>(QStringLiteral("lblNotes"))->text(); }
    QString overviewLine(int row) const
    {
        // Reads the display text of row row in the overview, for example "2  Wahr oder falsch:
        // ...".
        return window->Overview()->model()->index(row, 0).data(Qt::DisplayRole).toString();
    }
    void shoot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
        // A screenshot is saved only when LUMO_SCREENSHOT_DIR is set; it is written to that folder
        // as name plus ".png".
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

TEST_F(QuizKindsTest, EveryKindIsBuiltByKeyboardNotedAndStored)
{
    start();
    click(QStringLiteral("btnBody"));

    newQuestion(QStringLiteral("Welche Zahlen sind gerade?"), 0);
    // Two Tab presses from cmbKind reach chkResponse0. From there: response 0 gets "3", box 1 is
    // ticked with Space, and response 1 gets "4". The row stored for this question is "0:3|*4|||".
    tab(2);
    EXPECT_EQ(focused(), QStringLiteral("chkResponse0"));
    tab();
    keys(QStringLiteral("3"));
    tab();
    press(Qt::Key_Space);
    tab();
    keys(QStringLiteral("4"));

    newQuestion(QStringLiteral("Die Sonne ist ein Planet."), 1);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("cmbKind"))->currentText(), QStringLiteral("Wahr oder falsch"));
    // An access key clicks its button a moment later, as it shows the press.
    press(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("optFalse"));
    LUMO_WAIT_EQ(control<QAbstractButton>(QStringLiteral("optFalse"))->isChecked(), true, 2000);
    EXPECT_EQ(notes(), QString());
    shoot(QStringLiteral("kinds-true-false"));

    newQuestion(QStringLiteral("Hauptstadt von Frankreich?"), 2);
    // A short answer without a response shows a note, and the note clears as soon as one response
    // is typed.
    EXPECT_EQ(notes(), QStringLiteral("Keine akzeptierte Antwort."));
    tab(2);
    EXPECT_EQ(focused(), QStringLiteral("txtResponse0"));
    keys(QStringLiteral("Paris"));
    tab();
    keys(QStringLiteral("Lutetia"));
    EXPECT_EQ(notes(), QString());
    press(Qt::Key_G, Qt::AltModifier);
    // Alt+G ticks chkCase, again after a moment, so the test waits up to 2000 ms.
    LUMO_WAIT_EQ(control<QAbstractButton>(QStringLiteral("chkCase"))->isChecked(), true, 2000);
    shoot(QStringLiteral("kinds-short-answer"));

    newQuestion(QStringLiteral("Pi auf zwei Stellen?"), 3);
    tab(2);
    EXPECT_EQ(focused(), QStringLiteral("txtResponse0"));
    keys(QStringLiteral("3,14"));
    tab();
    // A number answer has a second field, txtSecond0, which is stored after "±", as in "3,14 ±
    // 0,01".
    EXPECT_EQ(focused(), QStringLiteral("txtSecond0"));
    keys(QStringLiteral("0,01"));
    tab();
    keys(QStringLiteral("zwei"));
    // The third value "zwei" is not a number, so the note names value 2. Shift+Home selects what
    // was typed and "-1" replaces it; the stored row shows it with a "−" sign.
    EXPECT_EQ(notes(), QStringLiteral("Wert 2 ist keine Zahl: die Seite lässt ihn weg."));
    press(Qt::Key_Home, Qt::ShiftModifier);
    keys(QStringLiteral("-1"));
    EXPECT_EQ(notes(), QString());
    shoot(QStringLiteral("kinds-number"));

    newQuestion(QStringLiteral("Wer macht was?"), 4);
    tab(2);
    keys(QStringLiteral("Hund"));
    tab();
    keys(QStringLiteral("bellt"));
    // With one pair the note asks for two pairs. The second pair clears that note.
    EXPECT_EQ(notes(), QStringLiteral("Eine Zuordnung braucht mindestens zwei Paare."));
    tab();
    keys(QStringLiteral("Katze"));
    tab();
    keys(QStringLiteral("miaut"));
    // Two Tab presses from txtSecond1 skip txtResponse2, so the third pair has only "quakt". It is
    // stored as "-> quakt" without a correct mark.
    tab(2);
    EXPECT_EQ(focused(), QStringLiteral("txtSecond2"));
    keys(QStringLiteral("quakt"));
    EXPECT_EQ(notes(), QString());
    shoot(QStringLiteral("kinds-matching"));

    // The overview names every kind but the ordinary one.
    LUMO_WAIT_EQ(overviewLine(4), QStringLiteral("5  Zuordnung: Wer macht was?"), 2000);
    EXPECT_EQ(overviewLine(0), QStringLiteral("1  Welche Zahlen sind gerade?"));
    EXPECT_EQ(overviewLine(1), QStringLiteral("2  Wahr oder falsch: Die Sonne ist ein Planet."));
    EXPECT_EQ(overviewLine(2), QStringLiteral("3  Kurzantwort: Hauptstadt von Frankreich?"));
    EXPECT_EQ(overviewLine(3), QStringLiteral("4  Zahl: Pi auf zwei Stellen?"));

    dialogs.chooseFile(path(QStringLiteral("arten")));
    press(Qt::Key_S, Qt::ControlModifier);
    // The saved file is read back through a separate cModel, so the rows come from the file and
    // not from the window.
    cModel saved(DocumentKind::Quiz);
    saved.OpenFile(path(QStringLiteral("arten.lumoquiz")));
    QStringList rows;
    for (const lumo::Question &q : QuestionRows::ReadAll(saved)) {
        // Each row is the kind value, then ":", then every response slot followed by "|", with "*"
        // in front of the ones marked correct.
        QString row = QString::number(q.KindValue()) + QLatin1Char(':');
        for (int slot = 0; slot < q.responseCount; ++slot)
            row += (q.correct[slot] ? QStringLiteral("*") : QString()) + q.responses[slot] + QLatin1Char('|');
        rows.append(row);
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0:3|*4|||"), QStringLiteral("1:Wahr|*Falsch|"),
                                 QStringLiteral("258:*Paris|*Lutetia|||"), QStringLiteral("3:*3,14 ± 0,01|*−1|||"),
                                 QStringLiteral("4:*Hund -> bellt|*Katze -> miaut|-> quakt||")}));

    // Shown again, each question's form holds what was typed.
    press(Qt::Key_Home, Qt::ControlModifier);
    questions().MoveLast();
    EXPECT_EQ(text(QStringLiteral("txtResponse1")), QStringLiteral("Katze"));
    EXPECT_EQ(text(QStringLiteral("txtSecond1")), QStringLiteral("miaut"));
    questions().MovePrevious();
    EXPECT_EQ(text(QStringLiteral("txtResponse0")), QStringLiteral("3,14"));
    EXPECT_EQ(text(QStringLiteral("txtSecond0")), QStringLiteral("0,01"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("cmbKind"))->currentText(), QStringLiteral("Zahl"));
}

} // namespace

} // namespace lumo
