// LumoQuiz's overview and its structural steps as a teacher works them by
// keyboard: 500 questions listed with their marks, shown by the arrow keys,
// moved by Alt+arrow and by dragging, duplicated by Ctrl+D and undone by
// Ctrl+Z in the list, saved, opened again and exported in the new order.
#include "QuizFlowFixture.h"

#include "TestFiles.h"

#include "document/EncodeHtml.h"
#include "document/cModel.h"
#include "editors/quiz/ucQuestions.h"
#include "gui/DeleteUndoBar.h"
#include "gui/ProgramContext.h"
#include "platform/modRC5.h"
#include "windows/wizard/OverviewList.h"
#include "windows/wizard/OverviewModel.h"

#include <QAction>
#include <QIcon>
#include <QApplication>
#include <QCheckBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace lumo {

namespace {

class QuizOverviewTest : public QuizFlowFixture
{
protected:
    // The window's overview list, which every check in this fixture reads.
    OverviewList &list() const { return *window->Overview(); }
    QString shown(int row, int role = Qt::DisplayRole) const
    {
        // Returns any role of row row as a string; the captions come from DisplayRole.
        return list().model()->index(row, 0).data(role).toString();
    }
    // The questions' GUIDs in their stored order, the first count of them.
    QString order(int count) const
    {
        // Reads the order straight from the database by bodyId, not from the list. The first count
        // GUIDs are joined by commas; for example, order(4) is "Q001,Q002,Q003,Q004" as the file
        // was written.
        return window->Context()
            .model->Connection()
            ->Scalar(QStringLiteral("SELECT group_concat(bodyGUID, ',') FROM (SELECT bodyGUID FROM body ORDER BY "
                                    "bodyId LIMIT ?)"),
                     {count})
            .toString();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // The text of the undo bar, which names the last structural step.
    QString undoNote() const { return window->UndoBar()->Note(); }
    // Every line of the 500 shows its own question, after any showing.
    void expectOwnLines() const
    {
        // Sampled rows, including both ends. Row r must show r+1, two spaces, then "Frage r+1 zu
        // Zahlen". Row 2 is left out because its text is the long one.
        for (int row : {0, 1, 3, 4, 5, 9, 498, 499})
            EXPECT_EQ(shown(row), QStringLiteral("%1  Frage %1 zu Zahlen").arg(row + 1));
    }

    // 500 questions Q001 ... Q500; every hundredth from the 7th has no right
    // answer, the 250th an empty first response before a filled one, the
    // 3rd a long text.
    QString fiveHundred()
    {
        // The file is built directly through the RC5 connection, before the window opens. It uses
        // the table definitions from cModel, one head row, and 500 body rows generated by a
        // recursive CTE. Each row has two responses, and "nein" is never correct.
        const QString file = path(QStringLiteral("arbeit/viele.lumoquiz"));
        auto connection = RC5().Connection();
        connection->CreateNewDB(file);
        connection->Execute(cModel::QuizHeadTableSql());
        connection->Execute(cModel::QuizBodyTableSql());
        // Row i gets GUID Q%03d, so 7 becomes "Q007". Response 1 is correct except when i % 100 =
        // 7 (7, 107, ..., 407), and it is empty for i = 250.
        connection->Execute(QStringLiteral(
            "INSERT INTO head (headGUID,headTitle,headVersion,headDate) VALUES ('H','Viele',1,'2026-12-01')"));
        connection->Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,bodyGuelty1,bodyResponse2,"
            "bodyGuelty2,bodyResponses) SELECT printf('Q%03d', i), i, CASE WHEN i = 3 THEN "
            "'Welche der folgenden Zahlen ist durch drei und durch vier teilbar?' ELSE 'Frage ' || i || ' zu Zahlen' "
            "END, '', CASE WHEN i = 250 THEN '' ELSE 'ja' END, CASE WHEN i % 100 = 7 THEN 0 ELSE 1 END, 'nein', 0, 2 "
            "FROM n"));
        // The connection is closed before start opens the same file.
        connection->Close();
        return file;
    }
};

TEST_F(QuizOverviewTest, FiveHundredQuestionsAreListedWithMarksShownByKeysAndMovedByKeysAndDragging)
{
    start(fiveHundred());
    click(QStringLiteral("btnBody"));
    // The indices below assume all 500 rows, so the test stops here if the count differs.
    ASSERT_EQ(list().model()->rowCount(), 500);
    EXPECT_EQ(list().accessibleName(), QStringLiteral("Übersicht"));
    EXPECT_EQ(list().currentIndex().row(), 0);

    const QString noRight = QStringLiteral("Keine Antwort ist als richtig markiert.");
    // Each row's caption is the position, two spaces and the text, shortened with "…" when it is
    // long. A warning adds "⚠" as the mark and appends ", Warnung: " and the warning text to the
    // accessible text. An empty accessible value means that row's accessible text is not checked.
    const struct
    {
        int row;
        QString caption, mark, accessible;
    } rows[] = {
        {0, QStringLiteral("1  Frage 1 zu Zahlen"), {}, QStringLiteral("1  Frage 1 zu Zahlen")},
        {2, QStringLiteral("3  Welche der folgenden Zahlen ist durch…"), {}, {}},
        {6, QStringLiteral("7  Frage 7 zu Zahlen"), QStringLiteral("⚠"),
         QStringLiteral("7  Frage 7 zu Zahlen, Warnung: ") + noRight},
        {249, QStringLiteral("250  Frage 250 zu Zahlen"), QStringLiteral("⚠"),
         QStringLiteral("250  Frage 250 zu Zahlen, Warnung: Antwort 1 ist leer: die Antworten danach erscheinen "
                        "nicht auf der Seite.")},
        {499, QStringLiteral("500  Frage 500 zu Zahlen"), {}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(shown(row.row), row.caption);
        EXPECT_EQ(shown(row.row, OverviewModel::MarkRole), row.mark);
        if (!row.accessible.isEmpty())
            EXPECT_EQ(shown(row.row, Qt::AccessibleTextRole), row.accessible);
        // Every row has a picture, even without a mark, so the words line up.
        EXPECT_TRUE(list().model()->index(row.row, 0).data(Qt::DecorationRole).isValid()) << "words aligned";
    }
    EXPECT_EQ(shown(6, Qt::ToolTipRole), noRight);
    // Comparing icon cache keys shows that both warning rows use one icon, both plain rows use
    // another, and the two differ.
    const auto icon = [&](int row) {
        return list().model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    EXPECT_EQ(icon(6), icon(249)) << "one picture per mark";
    EXPECT_EQ(icon(0), icon(499));
    EXPECT_NE(icon(0), icon(6));

    // The keys show the question at once; the record buttons move the list.
    list().setFocus();
    const struct
    {
        int key;
        QString caption;
    } keys[] = {
        {Qt::Key_Down, QStringLiteral("Frage 2 von 500")},
        {Qt::Key_End, QStringLiteral("Frage 500 von 500")},
        {Qt::Key_Up, QStringLiteral("Frage 499 von 500")},
        {Qt::Key_Home, QStringLiteral("Frage 1 von 500")},
        {Qt::Key_Down, QStringLiteral("Frage 2 von 500")},
    };
    for (const auto &step : keys) {
        // The arrow keys move the shown question right away: Down, End, Up, Home and Down leave
        // the caption at 2 of 500, which is Q002.
        press(step.key);
        EXPECT_EQ(questions().Caption(), step.caption);
    }
    EXPECT_EQ(questions().CurrentGuid(), QStringLiteral("Q002"));
    expectOwnLines();
    // The record buttons move the list's current row as well. btnFirst followed by btnNext leaves
    // question 2 shown.
    click(QStringLiteral("btnLast"));
    EXPECT_EQ(list().currentIndex().row(), 499);
    click(QStringLiteral("btnFirst"));
    click(QStringLiteral("btnNext"));
    list().setFocus();

    // Alt+arrow moves the shown question; the list stays where the keys are.
    QSignalSpy resets(list().model(), &QAbstractItemModel::modelReset);
    const struct
    {
        int key;
        QString caption, note, order;
    } moves[] = {
        {Qt::Key_Down, QStringLiteral("Frage 3 von 500"), QStringLiteral("Frage 2 nach unten verschoben."),
         QStringLiteral("Q001,Q003,Q002,Q004")},
        {Qt::Key_Down, QStringLiteral("Frage 4 von 500"), QStringLiteral("Frage 3 nach unten verschoben."),
         QStringLiteral("Q001,Q003,Q004,Q002")},
        {Qt::Key_Up, QStringLiteral("Frage 3 von 500"), QStringLiteral("Frage 4 nach oben verschoben."),
         QStringLiteral("Q001,Q003,Q002,Q004")},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.note.toStdString());
        // Alt+Down on question 2 swaps it with question 3, giving Q001,Q003,Q002,Q004, and the
        // caption follows the moved question to 3. The note names the position the question had
        // before the move.
        press(move.key, Qt::AltModifier);
        EXPECT_EQ(questions().Caption(), move.caption);
        EXPECT_EQ(undoNote(), move.note);
        EXPECT_EQ(order(4), move.order);
        // Position is 1-based and the row is 0-based, hence the -1.
        EXPECT_EQ(list().currentIndex().row(), questions().Position() - 1);
        EXPECT_EQ(QApplication::focusWidget(), &list());
    }
    // Row 2's number is its position and its text is that of the question now there, which is why
    // it reads "3  Frage 2 zu Zahlen".
    EXPECT_EQ(shown(2), QStringLiteral("3  Frage 2 zu Zahlen"));
    EXPECT_TRUE(window->Context().document.IsModified());

    // Dragged from the 10th place before the first.
    list().setCurrentIndex(list().model()->index(9, 0));
    // The drag is simulated by sending enter and drop events to the viewport with row 9's mime
    // data. The point is 1 px below the top-left corner of row 0, so Q010 lands first.
    std::unique_ptr<QMimeData> dragged(list().model()->mimeData({list().model()->index(9, 0)}));
    const QPoint top = list().visualRect(list().model()->index(0, 0)).topLeft() + QPoint(4, 1);
    QDragEnterEvent enter(top, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(top, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list().viewport(), &drop);
    EXPECT_EQ(order(4), QStringLiteral("Q010,Q001,Q003,Q002"));
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 1 von 500"));
    EXPECT_EQ(undoNote(), QStringLiteral("Frage 10 an Stelle 1 verschoben."));
    EXPECT_EQ(list().model()->rowCount(), 500);

    // Ctrl+Z in the editor stays with the text; in the list it undoes the
    // steps one by one, back to the document as opened.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtQuestion"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(order(2), QStringLiteral("Q010,Q001"));
    list().setFocus();
    // The four structural steps are undone newest first: the drag, Alt+Up, the second Alt+Down,
    // then the first Alt+Down. Each line is the order after one more undo.
    const QStringList undone = {QStringLiteral("Q001,Q003,Q002,Q004"), QStringLiteral("Q001,Q003,Q004,Q002"),
                                QStringLiteral("Q001,Q003,Q002,Q004"), QStringLiteral("Q001,Q002,Q003,Q004")};
    for (const QString &expected : undone) {
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(order(4), expected);
        EXPECT_EQ(list().currentIndex().row(), questions().Position() - 1);
    }
    EXPECT_EQ(questions().CurrentGuid(), QStringLiteral("Q002")) << "the question moved first is shown";
    expectOwnLines();
    EXPECT_EQ(shown(1), QStringLiteral("2  Frage 2 zu Zahlen"));
    // Once every step is undone, the document counts as unmodified again, just as it was opened.
    EXPECT_FALSE(window->Context().document.IsModified()) << "as opened";
    // A fifth Ctrl+Z finds nothing left to undo and changes nothing.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(order(4), undone.last()) << "nothing more to undo";

    // Typing changes the question's line alone.
    const int before = int(resets.size());
    press(Qt::Key_Return);
    type(QStringLiteral("txtQuestion"), QStringLiteral("Wie viel ist sieben mal acht?"));
    EXPECT_EQ(shown(1), QStringLiteral("2  Wie viel ist sieben mal acht?"));
    EXPECT_EQ(resets.size(), before);
}

TEST_F(QuizOverviewTest, DuplicateMoveAndUndoByKeyboardThenSaveReopenAndExportInTheNewOrder)
{
    start();
    fillHead();
    const QList<Question> three = threeQuestions();
    for (const Question &question : three)
        addQuestion(question);
    list().setFocus();
    press(Qt::Key_Home);
    const QString original = questions().CurrentGuid();

    // Ctrl+D: the copy after the original, with the caret in its text.
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 2 von 4"));
    EXPECT_EQ(undoNote(), QStringLiteral("Frage 1 dupliziert."));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtQuestion"));
    const QString copy = questions().CurrentGuid();
    EXPECT_NE(copy, original);
    expectQuestionShown(three[0]);
    // Compares, straight from the body table, the text, picture, third response, both correct
    // flags and response count of the original and the copy.
    const auto columns = [&](const QString &guid) {
        return window->Context()
            .model->Connection()
            ->Scalar(QStringLiteral("SELECT bodyQuestion || '|' || bodyImage || '|' || bodyResponse3 || '|' || "
                                    "bodyGuelty1 || bodyGuelty2 || '|' || bodyResponses FROM body WHERE bodyGUID=?"),
                     {guid})
            .toString();
    };
    EXPECT_EQ(columns(copy), columns(original));
    EXPECT_EQ(list().model()->rowCount(), 4);
    EXPECT_EQ(list().currentIndex().row(), 1);

    // The copy takes a text of its own and goes down twice; Ctrl+Z in the
    // list takes the last move back.
    type(QStringLiteral("txtQuestion"), QStringLiteral("Welche Form ist rund?"));
    EXPECT_EQ(shown(1), QStringLiteral("2  Welche Form ist rund?"));
    list().setFocus();
    // The copy goes from position 2 to 4. One Ctrl+Z in the list takes back only the second move,
    // and the text typed before the moves stays.
    press(Qt::Key_Down, Qt::AltModifier);
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 4 von 4"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 3 von 4"));
    EXPECT_EQ(text(QStringLiteral("txtQuestion")), QStringLiteral("Welche Form ist rund?")) << "the edit stays";

    // A delete from the list is a step too.
    press(Qt::Key_Delete);
    EXPECT_EQ(questions().Count(), 3);
    EXPECT_EQ(undoNote(), QStringLiteral("Frage 3 gelöscht."));
    EXPECT_EQ(QApplication::focusWidget(), &list());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(questions().Count(), 4);
    EXPECT_EQ(questions().CurrentGuid(), copy);

    const QString document = path(QStringLiteral("arbeit/reihe"));
    dialogs.chooseFile(document);
    // The path has no extension; the reopen below adds ".lumoquiz". The save must leave the
    // document unmodified.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->Context().document.IsModified());
    stop();

    start(document + QStringLiteral(".lumoquiz"));
    click(QStringLiteral("btnBody"));
    QStringList lines;
    for (int row = 0; row < list().model()->rowCount(); ++row)
        lines.append(shown(row));
    // After reopening, the copy is third, as left before the save. Long texts are cut with "…".
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1  Welche Form hat keine Ecken?"),
                                  QStringLiteral("2  Welche Formen haben vier gleich lange…"),
                                  QStringLiteral("3  Welche Form ist rund?"),
                                  QStringLiteral("4  Wie viele Ecken hat ein Dreieck? <3 &…")}));
    list().setFocus();
    // A freshly opened document has no steps, so Ctrl+Z keeps all 4 questions.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(questions().Count(), 4) << "an opened document has no steps to undo";

    dialogs.chooseFile(path(QStringLiteral("seite/reihe.html")));
    click(QStringLiteral("mnuExportToFile"));
    const QByteArray page = TestFiles::read(path(QStringLiteral("seite/reihe.html")));
    // Each question must be found after the one before it. at starts at -1 so that the first
    // search starts at 0. A text that is missing gives -1, which fails the EXPECT_GT.
    qsizetype at = -1;
    for (const char *question : {"Welche Form hat keine Ecken?", "Welche Formen haben vier gleich lange Seiten?",
                                 "Welche Form ist rund?", "Wie viele Ecken hat ein Dreieck?"}) {
        const qsizetype next = page.indexOf(EncodeHtml(QString::fromUtf8(question), EncodeHtmlNumeric).toUtf8(), at + 1);
        EXPECT_GT(next, at) << question;
        at = next;
    }
}

// Every line, words and mark, is current right after each command and edit:
// the lines read afresh from the document are what the list shows.
TEST_F(QuizOverviewTest, EveryLineIsCurrentAfterEachCommandAndEdit)
{
    start();
    // Each shown line is the caption, a space and the mark, which is empty when there is none.
    const auto lines = [this] {
        QStringList shownLines;
        for (int row = 0; row < list().model()->rowCount(); ++row)
            shownLines.append(shown(row) + QLatin1Char(' ') + shown(row, OverviewModel::MarkRole));
        return shownLines;
    };
    const auto expectCurrent = [&](const char *after) {
        SCOPED_TRACE(after);
        QStringList fresh;
        // The expected lines are rebuilt from the body's own entries with OverviewModel::Caption,
        // adding "⚠" for Warning marks. The current row must equal the shown position minus 1.
        const auto entries = window->Body()->OverviewEntries();
        for (qsizetype row = 0; row < entries.size(); ++row) {
            const auto &entry = entries.at(row);
            fresh.append(OverviewModel::Caption(int(row), entry) + QLatin1Char(' ')
                         + (entry.mark == ExercisePane::OverviewEntry::Mark::Warning ? QStringLiteral("⚠") : QString()));
        }
        EXPECT_EQ(lines(), fresh);
        EXPECT_EQ(list().currentIndex().row(), window->Body()->ShownPosition() - 1);
    };

    for (const Question &question : threeQuestions()) {
        addQuestion(question);
        expectCurrent("a question typed in");
    }
    // A new empty question must show up in the list right away.
    click(QStringLiteral("btnAdd"));
    expectCurrent("New");
    EXPECT_FALSE(lines().at(2).contains(QStringLiteral("(leer)"))) << qPrintable(lines().join(u'|'));
    type(QStringLiteral("txtQuestion"), QStringLiteral("Vierte Frage"));
    EXPECT_TRUE(shown(3).startsWith(QStringLiteral("4  Vierte Frage")));
    // A right answer ticked and taken away again: the mark follows.
    type(QStringLiteral("txtResponse0"), QStringLiteral("ja"));
    expectCurrent("an answer typed");
    auto *check = control<QCheckBox>(QStringLiteral("chkResponse0"));
    // The same box is clicked twice, ticking it and then clearing it again; the line's mark must
    // follow each change.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    expectCurrent("a tick");
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    expectCurrent("the tick taken away");

    // Goes back to question 3, edits it, then runs Duplicate, Alt+Up, Alt+Down and Delete,
    // checking after each one.
    click(QStringLiteral("btnPrev"));
    type(QStringLiteral("txtQuestion"), QStringLiteral("Dritte, geändert"));
    click(QStringLiteral("btnDuplicate"));
    expectCurrent("Duplicate");
    list().setFocus();
    press(Qt::Key_Up, Qt::AltModifier);
    expectCurrent("Alt+Up");
    press(Qt::Key_Down, Qt::AltModifier);
    expectCurrent("Alt+Down");
    click(QStringLiteral("btnDelete"));
    expectCurrent("Delete");
    list().setFocus();
    // Four undos take back those four steps one at a time, with every line current after each one.
    for (int step = 0; step < 4; ++step) {
        press(Qt::Key_Z, Qt::ControlModifier);
        expectCurrent("Undo");
    }
    // The edited third question must be back at position 3, with or without a mark.
    EXPECT_TRUE(lines().contains(QStringLiteral("3  Dritte, geändert ⚠")) || lines().contains(QStringLiteral("3  Dritte, geändert ")))
        << qPrintable(lines().join(u'|'));
    // Deletes with the button until the list is empty. One Ctrl+Z then brings back only the last
    // deleted question.
    while (list().model()->rowCount() > 0)
        click(QStringLiteral("btnDelete"));
    expectCurrent("all deleted");
    list().setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list().model()->rowCount(), 1);
    expectCurrent("Undo of the last delete");
}

TEST_F(QuizOverviewTest, TheToggleHidesTheOverviewForTheNextStartAndTheListMenuOffersTheSteps)
{
    start();
    const QList<Question> three = threeQuestions();
    addQuestion(three[0]);
    addQuestion(three[1]);
    QAction *toggle = window->Button(QStringLiteral("btnOverview"));
    // The overview is shown by default and is at least 14 average characters wide.
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(list().isVisible());
    EXPECT_GE(list().width(), list().fontMetrics().averageCharWidth() * 14);

    // The menu of the list: the record captions with their keys, then the
    // undo, which has nothing to undo yet.
    QStringList entries;
    // The zero-delay timer fires on a later pass of the event loop. If the menu is open by then,
    // it records each entry as text, shortcut and "an" or "aus", and closes the menu.
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions()) {
                entries.append(action->isSeparator() ? QStringLiteral("-")
                                                     : action->text() + QLatin1Char('|')
                                                           + action->shortcut().toString() + QLatin1Char('|')
                                                           + (action->isEnabled() ? QStringLiteral("an")
                                                                                  : QStringLiteral("aus")));
            }
            menu->close();
        }
    });
    // Asking for the menu over row 0 also shows that row's question, as checked below.
    Q_EMIT list().customContextMenuRequested(list().visualRect(list().model()->index(0, 0)).center());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Frage duplizieren|Ctrl+D|an"),
                                    QStringLiteral("Frage nach oben|Alt+Up|an"),
                                    QStringLiteral("Frage nach unten|Alt+Down|an"),
                                    QStringLiteral("Frage löschen||an"), QStringLiteral("-"),
                                    QStringLiteral("Rückgängig|Ctrl+Z|aus")}));
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 1 von 2")) << "the item under the mouse is shown";

    // On a drop-down button Alt+Down still opens its menu; the question
    // stays where it is.
    QWidget *save = window->ToolBar()->widgetForAction(window->Button(QStringLiteral("btnSave")));
    window->activateWindow();
    save->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == save; }));
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = popup->objectName();
            popup->close();
        }
    });
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(opened, QStringLiteral("MSave"));
    EXPECT_EQ(questions().Caption(), QStringLiteral("Frage 1 von 2"));

    // Switching the overview off is kept for the next start: after stop and start the toggle is
    // unchecked and the list hidden.
    toggle->trigger();
    EXPECT_FALSE(list().isVisible());
    stop();
    start();
    click(QStringLiteral("btnBody"));
    EXPECT_FALSE(window->Button(QStringLiteral("btnOverview"))->isChecked());
    EXPECT_FALSE(list().isVisible());
    // Hidden, it costs nothing: shown again, it lists the questions.
    addQuestion(three[2]);
    // While hidden, the list holds no rows. Shown again, it lists the single question and selects
    // row 0.
    EXPECT_EQ(list().model()->rowCount(), 0);
    window->Button(QStringLiteral("btnOverview"))->trigger();
    EXPECT_TRUE(list().isVisible());
    EXPECT_EQ(list().model()->rowCount(), 1);
    EXPECT_EQ(list().currentIndex().row(), 0);
}

}

} // namespace lumo
