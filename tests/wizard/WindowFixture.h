#pragma once

#include "gui/ExercisePane.h"
#include "gui/ProgramContext.h"
#include "RecordingDialogs.h"
#include "windows/shell/fMain.h"
#include "apps/lumocalc/LumoCalcWindow.h"
#include "apps/lumoquiz/LumoQuizWindow.h"
#include "RecordingCommands.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QLineEdit;

namespace lumo {

// An exercise page with one field, kept in the first row of the document's
// exercise table, so that the window's file commands move real edits
// between the store and the file.
class NotePane final : public ExercisePane
{
    Q_OBJECT
public:
    NotePane(ProgramContext &context, QWidget *parent);

    void Read(bool isNewDB) override;
    void Save(bool force) override;
    bool DataChanged() const override { return m_changed; }
    void SetDataChanged(bool changed) override { m_changed = changed; }
    void MoveFirst() override { moves << QStringLiteral("first"); }
    void MovePrevious() override { moves << QStringLiteral("prev"); }
    void MoveNext() override { moves << QStringLiteral("next"); }
    void MoveLast() override { moves << QStringLiteral("last"); }
    void AddNew() override { moves << QStringLiteral("add"); }
    void Delete() override { moves << QStringLiteral("delete"); }
    bool LineBreak() const override { return m_lineBreak; }
    void SetLineBreak(bool on) override { m_lineBreak = on; }

    // Types into the field, as a person would.
    void Type(const QString &text);
    QString Text() const;

    QStringList moves;
    int saves = 0;
    bool failSave = false;

private:
    QString table() const;
    ProgramContext &m_context;
    QLineEdit *m_field = nullptr;
    bool m_changed = false;
    bool m_lineBreak = false;
};

class WizardTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<fMain> window;
    NotePane *pane = nullptr;

    void TearDown() override;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString storePath() const { return path(QStringLiteral("Lumo.ini")); }
    // A window of the wizard with a fresh context on the temporary store,
    // built from the program's profile with a NotePane as its exercise page.
    fMain &start(const WizardProfile &profile);
    fMain &startQuiz() { return start(LumoQuizWindow::Profile()); }
    // Saves the current document under path through Save As.
    void saveAs(const QString &file);
    // Stored text of the settings store.
    QString stored(const QString &section, const QString &key) const;
};

} // namespace lumo
