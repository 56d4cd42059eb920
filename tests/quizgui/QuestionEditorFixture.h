#pragma once

#include "gui/ProgramContext.h"
#include "QuizDocuments.h"
#include "RecordingDialogs.h"
#include "document/cModel.h"
#include "editors/quiz/ucQuestions.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lumo {

// A question editor on a real LumoQuiz document in a temporary folder, shown
// at the size the main window gives it at start.
class QuestionEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        documentPath = QDir(dir.path()).filePath(QStringLiteral("Test.lumoquiz"));
        context.document.SetStore(std::make_unique<cModel>(DocumentKind::Quiz));
    }
    void TearDown() override
    {
        editor.reset();
    }

    // A document whose body rows are made by the statements; empty: none.
    void open(const QString &sql = QString())
    {
        QuizDocuments::writeFromSql(documentPath, sql);
        context.document.Store().OpenFile(documentPath);
        editor = std::make_unique<ucQuestions>(context);
        editor->resize(569, 560);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        editor->Read(true);
    }

    // Three questions with gaps in their numbers.
    void openThree()
    {
        open(QStringLiteral(
            "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('G1',3,'Eins','a',1,2);\n"
            "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('G2',7,'Zwei','b',0,3);\n"
            "INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyResponse1,bodyGuelty1,bodyResponses) VALUES ('G3',9,'Drei','c',-1,5);\n"));
    }

    QVariant stored(const QString &column, const QString &guid)
    {
        return context.document.Store().Connection()->Scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM body WHERE bodyGUID=?"),
                                                   {guid});
    }
    int rows()
    {
        return context.document.Store().Connection()->Scalar(QStringLiteral("SELECT COUNT(*) FROM body")).toInt();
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
    QPlainTextEdit *question() { return named<QPlainTextEdit>(QStringLiteral("Frage")); }
    QLineEdit *response(int number) { return named<QLineEdit>(QStringLiteral("Antwort %1").arg(number)); }

    // Types as the author does, so the box carries its edit mark.
    static void type(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void type(QPlainTextEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    QTemporaryDir dir;
    QString documentPath;
    RecordingDialogs dialogs;
    ProgramContext context{StartupProgram::LumoQuiz(), QDir::tempPath()};
    std::unique_ptr<ucQuestions> editor;
};

} // namespace lumo
