#pragma once

#include "RecordingDialogs.h"

#include "Startup.h"
#include "fMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class QLineEdit;
class ucQuestions;

// LumoQuiz started as the program starts it, with the window the program
// builds, on a settings store and a private runtime folder of the test's
// own, and with the build's browser program for previews. Helpers work the
// window as a teacher does: typing into fields, clicking buttons, answering
// dialogs.
class QuizFlowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &relative) const { return root.filePath(relative); }
    QString privateFolder() const;

    // Starts LumoQuiz (again: a new process day, same settings store), with
    // documentArgument on the command line when given.
    fMain &start(const QString &documentArgument = {});
    // Ends the running program as the start-up routine would.
    void stop();

    ucQuestions &questions() const;
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    // Clears the field and types text into it, key by key.
    void type(const QString &field, const QString &text);
    QString text(const QString &field) const;
    // Clicks a toolbar button or runs a menu entry.
    void click(const QString &key);

    struct Question
    {
        QString text;
        QString picture; // file name in bilder/
        QStringList responses;
        QList<int> correct; // 0-based
    };
    static QList<Question> threeQuestions();
    void fillHead();
    // On the questions page: a new question through "+", typed in, its
    // picture chosen in the picture dialog.
    void addQuestion(const Question &question);
    void expectHeadAsFilled();
    void expectQuestionShown(const Question &question);

    // What lumo writes for the document: export (page; framework files
    // beside it), export --preview, script.
    QByteArray lumoPage(const QString &document, const QString &folder, const QStringList &extra = {});
    QByteArray lumoScript(const QString &document);

    QStringList messageTitles() const;

    QTemporaryDir dir;
    QDir root;
    QByteArray oldRuntimeDir;
    RecordingDialogs dialogs;
    std::unique_ptr<Startup> startup;
    fMain *window = nullptr;
};
