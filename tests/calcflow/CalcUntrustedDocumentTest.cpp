// Documents from someone else: a variant whose check crashes or never ends
// is checked while the window goes on answering, and says so in German.
#include "CalcDocuments.h"
#include "CalcFlowFixture.h"
#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/ExerciseHighlighter.h"
#include "HostileCodes.h"
#include "editors/calc/VariantStatus.h"
#include "calc/CheckWorker.h"
#include "editors/calc/ucExercise.h"
#include "WaitUntil.h"

#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace lumo {

namespace {

class CalcUntrustedDocumentTest : public CalcFlowFixture
{
};

TEST_F(CalcUntrustedDocumentTest, WindowAnswersWhileTheCheckRunsAndAnEditDropsIt)
{
    for (const char *what : {"NestedArrays", "EndlessToString"}) {
        SCOPED_TRACE(what);
        const auto found = std::find_if(std::begin(HostileCodes::Cases), std::end(HostileCodes::Cases),
                                        [what](const HostileCodes::Case &c) { return qstrcmp(c.what, what) == 0; });
        ASSERT_NE(found, std::end(HostileCodes::Cases));
        const QString document = path(QString::fromLatin1(what) + QStringLiteral(".lumocalc"));
        CalcDocuments::write(document, {{{}, 1, QStringLiteral("{$a}"), QString::fromUtf16(found->code), {}}});
        start(document);
        click(QStringLiteral("btnExercise"));
        VariantStatus &status = exercise().Status();

        // A timer of the window's own keeps firing while the worker checks.
        int ticksWhileChecking = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (status.Running())
                ++ticksWhileChecking;
        });
        ticker.start();
        LUMO_WAIT_UNTIL(status.Running(), 3000);
        LUMO_WAIT_UNTIL(!status.Pending(), 10000);
        EXPECT_GE(ticksWhileChecking, 3);
        EXPECT_EQ(status.Text().toStdString(), QString::fromUtf16(found->verdict).toStdString());

        // A keystroke while the check runs drops it; the next pause checks
        // again, with a fresh worker where the last one was ended.
        status.CheckNow();
        ASSERT_TRUE(status.Running());
        auto *code = control<ExerciseEdit>(QStringLiteral("txtCode"));
        code->setFocus();
        QTest::keyClick(code, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(code, Qt::Key_Return);
        QTest::keyClicks(code, QStringLiteral("$a = 5"));
        EXPECT_FALSE(status.Running());
        EXPECT_TRUE(status.Pending());
        LUMO_WAIT_UNTIL(!status.Pending(), 10000);
        EXPECT_EQ(status.Text(), QStringLiteral("Variante in Ordnung: a = 5"));
        stop();
    }
}

// Ten megabytes of placeholders: the window shows the text at once and
// colours the rest in steps between which its timers fire; in the end the
// last line has its colours too.
TEST_F(CalcUntrustedDocumentTest, TenMegabytesOfPlaceholdersLeaveTheWindowAnswering)
{
    QString text;
    const QString line = QStringLiteral("{$a} + {$a} = {?b} ({$a} und {?b})\r\n");
    while (text.size() * 2 < 10 * 1024 * 1024)
        text += line;
    text += QStringLiteral("Zuletzt {$a}");
    const QString document = path(QStringLiteral("lang.lumocalc"));
    CalcDocuments::write(document, {{{}, 1, text, QStringLiteral("$a = 1\r\n$b = 2"), {}}});
    start(document);

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    click(QStringLiteral("btnExercise"));
    auto *editor = control<ExerciseEdit>(QStringLiteral("txtText"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->StoredText(), text);
    ExerciseHighlighter *highlighter = editor->Highlighter();
    ASSERT_FALSE(highlighter->Complete()) << "the whole text was coloured in one go";
    const int ticksAtLoad = ticks;
    LUMO_WAIT_UNTIL(highlighter->Complete(), 60000);
    EXPECT_GE(ticks - ticksAtLoad, 3) << "the window's timers waited for the colours";
    EXPECT_FALSE(editor->CanUndo()) << "colouring is no edit";
    EXPECT_FALSE(exercise().DataChanged());

    // The check of so long a text reaches a limit of the worker; the window
    // says which and goes on.
    VariantStatus &status = exercise().Status();
    LUMO_WAIT_UNTIL(!status.Pending(), 20000);
    EXPECT_TRUE(status.Text() == CheckWorker::MemoryMessage() || status.Text() == CheckWorker::TimeMessage())
        << status.Text().toStdString();

    const QTextBlock last = editor->document()->lastBlock();
    ASSERT_EQ(last.text(), QStringLiteral("Zuletzt {$a}"));
    const QList<QTextLayout::FormatRange> formats = last.layout()->formats();
    ASSERT_FALSE(formats.isEmpty());
    EXPECT_EQ(formats.first().start, 8);
    EXPECT_EQ(formats.first().format.foreground(), highlighter->Format(CFormatLUMOE::Value).foreground());
    stop();
}


// The same amount in one line: it opens whole and without colours, and the
// author can still type at its end.
TEST_F(CalcUntrustedDocumentTest, TenMegabytesInOneLineOpenPlainAndTakeTyping)
{
    QString text;
    const QString piece = QStringLiteral("{$a} + {$a} = {?b} ");
    while (text.size() * 2 < 10 * 1024 * 1024)
        text += piece;
    const QString document = path(QStringLiteral("zeile.lumocalc"));
    CalcDocuments::write(document, {{{}, 1, text, QStringLiteral("$a = 1\r\n$b = 2"), {}}});
    start(document);

    click(QStringLiteral("btnExercise"));
    auto *editor = control<ExerciseEdit>(QStringLiteral("txtText"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->document()->blockCount(), 1);
    EXPECT_EQ(editor->StoredText(), text);
    const QTextBlock line = editor->document()->firstBlock();
    LUMO_WAIT_UNTIL(editor->Highlighter()->Complete(), 10000);
    EXPECT_TRUE(line.layout()->formats().isEmpty()) << "a line of megabytes was coloured";

    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Ende"));
    EXPECT_EQ(editor->StoredText(), text + QStringLiteral("Ende"));
    EXPECT_TRUE(exercise().DataChanged());
    stop();
}

}

} // namespace lumo
