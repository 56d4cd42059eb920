#pragma once

#include "RecordingDialogs.h"

#include "Startup.h"
#include "fMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class ucExercise;

// LumoCalc started as the program starts it, with the window the program
// builds, on a settings store and a private runtime folder of the test's
// own. Helpers work the window as a teacher does: typing, clicking buttons,
// answering dialogs.
class CalcFlowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &relative) const { return root.filePath(relative); }
    QString privateFolder() const;

    fMain &start(const QString &documentArgument = {});
    void stop();

    ucExercise &exercise() const;
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    // Clears the field or editor and types text into it, key by key.
    void type(const QString &field, const QString &text);
    QString text(const QString &field) const;
    // Clicks a toolbar button or runs a menu entry.
    void click(const QString &key);

    struct Variant
    {
        QString text;
        QString code;
        QString picture; // file name in bilder/, may be empty
    };
    static QList<Variant> threeVariants();
    void fillHead();
    // On the exercise page: the shown variant typed in, its picture chosen.
    void typeVariant(const Variant &variant);
    void expectVariantShown(const Variant &variant);

    // What lumo writes for the document.
    QByteArray lumoPage(const QString &document, const QString &folder, const QStringList &extra = {});
    QByteArray lumoScript(const QString &document, const QStringList &extra = {});

    QStringList messageTitles() const;

    QTemporaryDir dir;
    QDir root;
    QByteArray oldRuntimeDir;
    RecordingDialogs dialogs;
    std::unique_ptr<Startup> startup;
    fMain *window = nullptr;
};
