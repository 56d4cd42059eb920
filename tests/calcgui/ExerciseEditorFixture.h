#pragma once

#include "editors/calc/VariantStatus.h"

#include "CalcDocuments.h"
#include "editors/calc/ExerciseEdit.h"
#include "gui/ProgramContext.h"
#include "RecordingDialogs.h"
#include "TestPaths.h"
#include "document/cModel.h"
#include "editors/calc/ucExercise.h"
#include "WaitUntil.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lumo {

// A variant editor on a real LumoCalc document in a temporary folder, with
// the build's framework archive, shown at the size of the main window's
// exercise page at start.
class ExerciseEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        documentPath = QDir(dir.path()).filePath(QStringLiteral("Test.lumocalc"));
        context.document.SetStore(std::make_unique<cModel>(DocumentKind::Calc));
        context.archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
    }
    void TearDown() override { editor.reset(); }

    void make()
    {
        editor = std::make_unique<ucExercise>(context);
        editor->resize(760, 540);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        editor->Initialisieren();
        editor->Read(true);
    }
    // A new untitled document, as New makes it.
    void openNew()
    {
        context.document.Store().CreateDB();
        make();
    }
    void open(const QList<CalcDocuments::Variant> &variants)
    {
        CalcDocuments::write(documentPath, variants);
        context.document.Store().OpenFile(documentPath);
        make();
    }
    // Three variants numbered 0, 2 and 1 (shown in that order: 0, 1, 2).
    void openThree()
    {
        open({{QStringLiteral("G0"), 0, QStringLiteral("Null {$a}"), QStringLiteral("$a = 1"), {}},
              {QStringLiteral("G2"), 2, QStringLiteral("Zwei {$a}"), QStringLiteral("$a = 2"), QStringLiteral("zwei.png")},
              {QStringLiteral("G1"), 1, QStringLiteral("Eins {$a}"), QStringLiteral("$a = 1 + 0"), {}}});
    }

    QVariant stored(const QString &column, const QString &guid)
    {
        return context.document.Store().Connection()->Scalar(
            QStringLiteral("SELECT ") + column + QStringLiteral(" FROM exercise WHERE exerciseGUID=?"), {guid});
    }
    int rows()
    {
        return context.document.Store().Connection()->Scalar(QStringLiteral("SELECT COUNT(*) FROM exercise")).toInt();
    }

    // A control by the name a screen reader reads; exactly one must have it.
    template<typename T>
    T *named(const QString &name)
    {
        T *found = nullptr;
        for (T *widget : editor->findChildren<T *>()) {
            if (widget->accessibleName() == name) {
                EXPECT_EQ(found, nullptr) << "two controls named " << name.toStdString();
                found = widget;
            }
        }
        EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
        return found;
    }
    ExerciseEdit *text() { return named<ExerciseEdit>(QStringLiteral("Aufgabentext")); }
    ExerciseEdit *code() { return named<ExerciseEdit>(QStringLiteral("Aufgabenparameter und Ergebnisberechnung")); }
    QLineEdit *image() { return named<QLineEdit>(QStringLiteral("Bild:")); }

    // Starts the check and lets the window run until the worker answers.
    static void checkNow(VariantStatus &status)
    {
        status.CheckNow();
        LUMO_WAIT_UNTIL(!status.Pending(), 5000);
    }

    // Key by key at the caret; a line break is Enter.
    static void typeKeys(QWidget *widget, const QString &typed)
    {
        for (const QChar c : typed) {
            if (c == u'\n')
                QTest::keyClick(widget, Qt::Key_Return);
            else
                QTest::keyClicks(widget, QString(c));
        }
    }
    // Key by key into an editor, at its end.
    static void typeAtEnd(ExerciseEdit *edit, const QString &typed)
    {
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        typeKeys(edit, typed);
    }

    QTemporaryDir dir;
    QString documentPath;
    RecordingDialogs dialogs;
    ProgramContext context{StartupProgram::LumoCalc(), QDir::tempPath()};
    std::unique_ptr<ucExercise> editor;
};

} // namespace lumo
