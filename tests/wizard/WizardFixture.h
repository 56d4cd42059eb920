#pragma once

#include "RecordingDialogs.h"

#include "gui/ProgramContext.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace lumo {

// A wizard's program context on a real document in a temporary folder, a
// main window standing in for fMain, its own settings store and private
// temporary folder, and the build's browser program.
class WizardFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &relative) const { return root.filePath(relative); }
    QString privateFolder() const;

    // Opens a program context of the kind on the document.
    void open(const StartupProgram &program, const QString &document);

    // "doc/fragen.lumoquiz": three questions with pictures (bilder/a.png
    // beside the document, an absolute path with "\", and b.png), the
    // framework linked unless includeScript; missingPicture adds a fourth
    // question whose picture does not exist.
    QString quizDocument(bool includeScript = false, bool missingPicture = false);
    // "doc/rechnen.lumocalc": two variants; brokenCode makes the second one
    // fail to compile.
    QString calcDocument(bool brokenCode = false);
    // The pictures of quizDocument in order.
    static QStringList quizPictureNames() { return {QStringLiteral("a.png"), QStringLiteral("c.png"), QStringLiteral("b.png")}; }

    QTemporaryDir dir;
    QDir root;
    QByteArray oldRuntimeDir;
    RecordingDialogs dialogs;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<QWidget> window;
};

} // namespace lumo
