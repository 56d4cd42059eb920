#pragma once

#include "RecordingDialogs.h"

#include "apps/startup/Startup.h"
#include "windows/shell/fMain.h"

#include <QColor>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace lumo {

// A wizard started as the program starts it, with the window the program
// builds, on a settings store and a private runtime folder of the test's
// own, and with the build's browser program for previews. Helpers work the
// window as a teacher does: typing into fields and editors key by key,
// clicking buttons, answering dialogs.
class WizardFlowFixture : public ::testing::Test
{
protected:
    struct Picture
    {
        QString name; // written into bilder/
        QColor colour;
    };

    WizardFlowFixture(StartupProgram program, Startup::WindowFactory createWindow, QList<Picture> pictures);

    void SetUp() override;
    void TearDown() override;

    QString path(const QString &relative) const { return root.filePath(relative); }
    QString privateFolder() const;

    // Starts the program (again: a new process day, same settings store),
    // with documentArgument on the command line when given.
    fMain &start(const QString &documentArgument = {});
    // Ends the running program as the start-up routine would.
    void stop();

    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    // Clears the field or editor and types text into it, key by key; a line
    // break is Enter.
    void type(const QString &field, const QString &text);
    QString text(const QString &field) const;
    // Clicks a toolbar button or runs a menu entry.
    void click(const QString &key);

    // What lumo writes for the document: export (page; framework files
    // beside it, replacing older ones), script.
    QByteArray lumoPage(const QString &document, const QString &folder, const QStringList &extra = {});
    QByteArray lumoScript(const QString &document, const QStringList &extra = {});

    QStringList messageTitles() const;

    // Every cell of every table of a document file, one entry each, as
    // "table row N column: type, bytes, hash of the bytes": two lists are
    // equal exactly when the files hold the same values of the same types.
    static QStringList documentCells(const QString &document);

    QTemporaryDir dir;
    QDir root;
    QByteArray oldRuntimeDir;
    RecordingDialogs dialogs;
    std::unique_ptr<Startup> startup;
    fMain *window = nullptr;

private:
    StartupProgram m_program;
    Startup::WindowFactory m_createWindow;
    QList<Picture> m_pictures;
};

} // namespace lumo
