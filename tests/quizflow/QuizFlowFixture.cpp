#include "QuizFlowFixture.h"

#include "LumoQuizWindow.h"
#include "LumoRun.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include "WidgetWindow.h"
#include "modRC5.h"
#include "ucQuestions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Key by key, as a keyboard types; letters beyond ASCII come as text, as an
// input method delivers them.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void writePicture(const QString &file, QColor colour)
{
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(28, 12, 40, 40));
    painter.end();
    ASSERT_TRUE(image.save(file, "PNG")) << qPrintable(file);
}

}

void QuizFlowFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    root = QDir(dir.path());
    for (const char *folder : {"run", "bilder", "arbeit", "seite", "lumo", "lumovorschau"})
        ASSERT_TRUE(root.mkpath(QLatin1String(folder)));
    QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    oldRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("run")).toUtf8());
    qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
    writePicture(path(QStringLiteral("bilder/kreis.png")), QColor(0x2b, 0x6c, 0xb0));
    writePicture(path(QStringLiteral("bilder/quadrat.png")), QColor(0x3c, 0x9a, 0x5f));
    writePicture(path(QStringLiteral("bilder/dreieck.png")), QColor(0xc0, 0x5a, 0x2e));
}

void QuizFlowFixture::TearDown()
{
    stop();
    if (oldRuntimeDir.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntimeDir);
}

QString QuizFlowFixture::privateFolder() const
{
    return RC5().FSO()->GetTmpPath();
}

fMain &QuizFlowFixture::start(const QString &documentArgument)
{
    stop();
    startup = std::make_unique<Startup>(StartupProgram::LumoQuiz());
    startup->SetProgramFolder(QStringLiteral(LUMO_TEST_BIN_DIR));
    startup->SetSettingsStore(path(QStringLiteral("Lumo.ini")));
    QStringList arguments{QStringLiteral("LumoQuiz")};
    if (!documentArgument.isEmpty())
        arguments.append(documentArgument);
    const int failed = startup->Main(arguments, &LumoQuizWindow::Create);
    EXPECT_EQ(failed, 0);
    auto *shown = dynamic_cast<WidgetWindow *>(startup->Window());
    window = shown ? qobject_cast<fMain *>(shown->Widget()) : nullptr;
    if (!window)
        throw std::runtime_error("LumoQuiz did not start");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *window;
}

void QuizFlowFixture::stop()
{
    window = nullptr;
    startup.reset();
}

ucQuestions &QuizFlowFixture::questions() const
{
    return *qobject_cast<ucQuestions *>(window->Body());
}

void QuizFlowFixture::type(const QString &field, const QString &text)
{
    QWidget *widget = control(field);
    if (!widget)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    widget->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    typeKeys(widget, text);
}

QString QuizFlowFixture::text(const QString &field) const
{
    QWidget *widget = control(field);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    return {};
}

void QuizFlowFixture::click(const QString &key)
{
    QAction *action = window->Button(key);
    ASSERT_NE(action, nullptr) << qPrintable(key);
    // A toolbar button is clicked where it is; a menu entry runs as the
    // menu runs it.
    if (auto *button = qobject_cast<QToolButton *>(window->ToolBar()->widgetForAction(action));
        button && button->isVisible()) {
        // A drop-down button's own part is left of its arrow.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    } else {
        action->trigger();
    }
}

QList<QuizFlowFixture::Question> QuizFlowFixture::threeQuestions()
{
    return {
        {QStringLiteral("Welche Form hat keine Ecken?"), QStringLiteral("kreis.png"),
         {QStringLiteral("Kreis"), QStringLiteral("Quadrat"), QStringLiteral("Dreieck")}, {0}},
        {QStringLiteral("Welche Formen haben vier gleich lange Seiten?"), QStringLiteral("quadrat.png"),
         {QStringLiteral("Quadrat"), QStringLiteral("Raute"), QStringLiteral("Rechteck"), QStringLiteral("Kreis")},
         {0, 1}},
        {QStringLiteral("Wie viele Ecken hat ein Dreieck? <3 & mehr>"), QStringLiteral("dreieck.png"),
         {QStringLiteral("zwei"), QStringLiteral("drei")}, {1}},
    };
}

void QuizFlowFixture::fillHead()
{
    click(QStringLiteral("btnHead"));
    type(QStringLiteral("txtTitle"), QStringLiteral("Formen erkennen"));
    type(QStringLiteral("txtDescription"), QStringLiteral("Ein Test über einfache Formen"));
    type(QStringLiteral("txtPageTopic"), QStringLiteral("Geometrie"));
    type(QStringLiteral("txtAudience"), QStringLiteral("Klasse 3"));
    type(QStringLiteral("txtAuthor"), QStringLiteral("Frau Müller"));
    type(QStringLiteral("txtCopyright"), QStringLiteral("Grundschule am See"));
    type(QStringLiteral("txtVersion"), QStringLiteral("2"));
    type(QStringLiteral("cmbContentLanguage"), QStringLiteral("de"));
    // Framework files beside the page.
    auto *include = control<QCheckBox>(QStringLiteral("chkInclude"));
    if (include->isChecked())
        QTest::mouseClick(include, Qt::LeftButton, {}, QPoint(4, include->height() / 2));
}

void QuizFlowFixture::expectHeadAsFilled()
{
    EXPECT_EQ(text(QStringLiteral("txtTitle")), QStringLiteral("Formen erkennen"));
    EXPECT_EQ(text(QStringLiteral("txtDescription")), QStringLiteral("Ein Test über einfache Formen"));
    EXPECT_EQ(text(QStringLiteral("txtPageTopic")), QStringLiteral("Geometrie"));
    EXPECT_EQ(text(QStringLiteral("txtAudience")), QStringLiteral("Klasse 3"));
    EXPECT_EQ(text(QStringLiteral("txtAuthor")), QStringLiteral("Frau Müller"));
    EXPECT_EQ(text(QStringLiteral("txtCopyright")), QStringLiteral("Grundschule am See"));
    EXPECT_EQ(text(QStringLiteral("txtVersion")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("cmbContentLanguage")), QStringLiteral("de"));
}

void QuizFlowFixture::addQuestion(const Question &question)
{
    if (!window->ExercisePageShown())
        click(QStringLiteral("btnBody"));
    click(QStringLiteral("btnAdd"));
    type(QStringLiteral("txtQuestion"), question.text);
    dialogs.chooseFile(path(QStringLiteral("bilder/") + question.picture));
    QTest::mouseClick(control<QToolButton>(QStringLiteral("cmdImage")), Qt::LeftButton);
    auto *slider = control<QSlider>(QStringLiteral("sliResponse"));
    slider->setFocus();
    while (slider->value() > question.responses.size())
        QTest::keyClick(slider, Qt::Key_Left);
    while (slider->value() < question.responses.size())
        QTest::keyClick(slider, Qt::Key_Right);
    for (int slot = 0; slot < question.responses.size(); ++slot) {
        type(QStringLiteral("txtResponse%1").arg(slot), question.responses[slot]);
        auto *check = control<QCheckBox>(QStringLiteral("chkResponse%1").arg(slot));
        if (check->isChecked() != question.correct.contains(slot))
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    }
}

void QuizFlowFixture::expectQuestionShown(const Question &question)
{
    EXPECT_EQ(text(QStringLiteral("txtQuestion")), question.text);
    EXPECT_TRUE(text(QStringLiteral("txtImage")).endsWith(question.picture)) << qPrintable(text(QStringLiteral("txtImage")));
    EXPECT_EQ(control<QSlider>(QStringLiteral("sliResponse"))->value(), question.responses.size());
    for (int slot = 0; slot < question.responses.size(); ++slot) {
        EXPECT_EQ(text(QStringLiteral("txtResponse%1").arg(slot)), question.responses[slot]);
        EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkResponse%1").arg(slot))->isChecked(),
                  question.correct.contains(slot))
            << slot;
    }
}

QByteArray QuizFlowFixture::lumoPage(const QString &document, const QString &folder, const QStringList &extra)
{
    const QString page = path(folder + QStringLiteral("/seite.html"));
    const LumoRun run = LumoRun::of(QStringList{QStringLiteral("export"), document, QStringLiteral("-o"), page} + extra);
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    return TestFiles::read(page);
}

QByteArray QuizFlowFixture::lumoScript(const QString &document)
{
    const LumoRun run = LumoRun::of({QStringLiteral("script"), document});
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    return run.out;
}

QStringList QuizFlowFixture::messageTitles() const
{
    QStringList titles;
    for (const auto &message : dialogs.messages)
        titles.append(message.title);
    return titles;
}
