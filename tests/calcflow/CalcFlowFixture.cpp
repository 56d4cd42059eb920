#include "CalcFlowFixture.h"

#include "LumoCalcWindow.h"
#include "LumoRun.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include "ExerciseEdit.h"
#include "WidgetWindow.h"
#include "modRC5.h"
#include "ucExercise.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Key by key, as a keyboard types; a line break is Enter, letters beyond
// ASCII come as text, as an input method delivers them.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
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
    painter.drawRect(QRect(28, 12, 40, 40));
    painter.end();
    ASSERT_TRUE(image.save(file, "PNG")) << qPrintable(file);
}

}

void CalcFlowFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    root = QDir(dir.path());
    for (const char *folder : {"run", "bilder", "arbeit", "seite", "lumo", "lumovorschau"})
        ASSERT_TRUE(root.mkpath(QLatin1String(folder)));
    QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    oldRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("run")).toUtf8());
    qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
    writePicture(path(QStringLiteral("bilder/aepfel.png")), QColor(0xc0, 0x3a, 0x2e));
    writePicture(path(QStringLiteral("bilder/birnen.png")), QColor(0x8a, 0xa8, 0x2e));
}

void CalcFlowFixture::TearDown()
{
    stop();
    if (oldRuntimeDir.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntimeDir);
}

QString CalcFlowFixture::privateFolder() const
{
    return RC5().FSO()->GetTmpPath();
}

fMain &CalcFlowFixture::start(const QString &documentArgument)
{
    stop();
    startup = std::make_unique<Startup>(StartupProgram::LumoCalc());
    startup->SetProgramFolder(QStringLiteral(LUMO_TEST_BIN_DIR));
    startup->SetSettingsStore(path(QStringLiteral("Lumo.ini")));
    QStringList arguments{QStringLiteral("LumoCalc")};
    if (!documentArgument.isEmpty())
        arguments.append(documentArgument);
    const int failed = startup->Main(arguments, &LumoCalcWindow::Create);
    EXPECT_EQ(failed, 0);
    auto *shown = dynamic_cast<WidgetWindow *>(startup->Window());
    window = shown ? qobject_cast<fMain *>(shown->Widget()) : nullptr;
    if (!window)
        throw std::runtime_error("LumoCalc did not start");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *window;
}

void CalcFlowFixture::stop()
{
    window = nullptr;
    startup.reset();
}

ucExercise &CalcFlowFixture::exercise() const
{
    return *qobject_cast<ucExercise *>(window->Body());
}

void CalcFlowFixture::type(const QString &field, const QString &text)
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
    } else if (auto *editor = qobject_cast<ExerciseEdit *>(widget)) {
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    typeKeys(widget, text);
}

QString CalcFlowFixture::text(const QString &field) const
{
    QWidget *widget = control(field);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *editor = qobject_cast<ExerciseEdit *>(widget))
        return editor->toPlainText();
    return {};
}

void CalcFlowFixture::click(const QString &key)
{
    QAction *action = window->Button(key);
    ASSERT_NE(action, nullptr) << qPrintable(key);
    if (auto *button = qobject_cast<QToolButton *>(window->ToolBar()->widgetForAction(action));
        button && button->isVisible()) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    } else {
        action->trigger();
    }
}

QList<CalcFlowFixture::Variant> CalcFlowFixture::threeVariants()
{
    return {
        {QStringLiteral("Anna hat {$a} Äpfel, Ben gibt ihr {$b} dazu.\nWie viele Äpfel hat Anna? {?c}"),
         QStringLiteral("$a = Zufall(2,9)\n$b = Zufall(1,9)\n$c = $a + $b"), QStringLiteral("aepfel.png")},
        {QStringLiteral("Ein Korb mit {$a} Birnen wird auf {$b} Kinder verteilt.\nJedes Kind bekommt {?c} Birnen, es bleiben {?r} übrig."),
         QStringLiteral("$b = Zufall(2,5)\n$a = $b * Zufall(2,6) + Zufall(0,$b - 1)\n$c = Abrunden( $a / $b )\n$r = Rest( $a , $b )"),
         QStringLiteral("birnen.png")},
        {QStringLiteral("Die Wurzel aus {$q} ist {?w}."), QStringLiteral("$w = Zufall(2,12)\n$q = Potenz( $w ,2)"), QString()},
    };
}

void CalcFlowFixture::fillHead()
{
    click(QStringLiteral("btnHead"));
    type(QStringLiteral("txtTitle"), QStringLiteral("Rechnen mit Obst"));
    type(QStringLiteral("txtDescription"), QStringLiteral("Addieren und Teilen"));
    type(QStringLiteral("txtPageTopic"), QStringLiteral("Mathematik"));
    type(QStringLiteral("txtAudience"), QStringLiteral("Klasse 3"));
    type(QStringLiteral("txtAuthor"), QStringLiteral("Frau Müller"));
    type(QStringLiteral("txtCopyright"), QStringLiteral("Grundschule am See"));
    type(QStringLiteral("cmbContentLanguage"), QStringLiteral("de"));
    // Framework files beside the page.
    auto *include = control<QCheckBox>(QStringLiteral("chkInclude"));
    if (include->isChecked())
        QTest::mouseClick(include, Qt::LeftButton, {}, QPoint(4, include->height() / 2));
}

void CalcFlowFixture::typeVariant(const Variant &variant)
{
    type(QStringLiteral("txtText"), variant.text);
    type(QStringLiteral("txtCode"), variant.code);
    if (!variant.picture.isEmpty()) {
        dialogs.chooseFile(path(QStringLiteral("bilder/") + variant.picture));
        QTest::mouseClick(control<QToolButton>(QStringLiteral("imgImage")), Qt::LeftButton);
    }
}

void CalcFlowFixture::expectVariantShown(const Variant &variant)
{
    EXPECT_EQ(text(QStringLiteral("txtText")), variant.text);
    EXPECT_EQ(text(QStringLiteral("txtCode")), variant.code);
    if (variant.picture.isEmpty())
        EXPECT_EQ(text(QStringLiteral("txtImage")), QString());
    else
        EXPECT_TRUE(text(QStringLiteral("txtImage")).endsWith(variant.picture)) << qPrintable(text(QStringLiteral("txtImage")));
}

QByteArray CalcFlowFixture::lumoPage(const QString &document, const QString &folder, const QStringList &extra)
{
    const QString page = path(folder + QStringLiteral("/seite.html"));
    const LumoRun run = LumoRun::of(QStringList{QStringLiteral("export"), document, QStringLiteral("-o"), page,
                                                QStringLiteral("--force")} + extra);
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    return TestFiles::read(page);
}

QByteArray CalcFlowFixture::lumoScript(const QString &document, const QStringList &extra)
{
    const LumoRun run = LumoRun::of(QStringList{QStringLiteral("script"), document} + extra);
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    return run.out;
}

QStringList CalcFlowFixture::messageTitles() const
{
    QStringList titles;
    for (const auto &message : dialogs.messages)
        titles.append(message.title);
    return titles;
}
