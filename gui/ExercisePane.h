#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lumo {

// The exercise editor of a wizard as its main window sees it: the variant
// editor of LumoCalc or the question editor of LumoQuiz. The editor edits
// rows of the context's document store; page and script are built from the
// store by the export engine after the window has let the editor Save.
class ExercisePane : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Once, after the window is laid out and before the first New.
    virtual void Initialisieren() {}
    // (Re)reads the rows after New or Open and shows the first one.
    virtual void Read(bool isNewDB = false) = 0;
    // Writes the shown row into the store when it was edited or when
    // forced; marks the context's document modified when it wrote changes.
    virtual void Save(bool force = false) = 0;
    // Whether a field of the shown row was edited since Read or Save.
    virtual bool DataChanged() const = 0;
    virtual void SetDataChanged(bool changed) = 0;

    virtual void MoveFirst() = 0;
    virtual void MovePrevious() = 0;
    virtual void MoveNext() = 0;
    virtual void MoveLast() = 0;
    virtual void AddNew() = 0;
    virtual void Delete() = 0;

    // The document's file, empty while it is untitled; relative picture
    // paths are taken from its folder.
    virtual void SetDocumentPath(const QString &) {}

    // The row shown; LumoCalc's preview shows this variant only.
    virtual QString CurrentGuid() const { return {}; }
    // Shows the row with this GUID (after saving the shown one); an unknown
    // GUID leaves the shown row.
    virtual void ShowRow(const QString &) {}
    // LumoCalc's line-break flag of the shown variant.
    virtual bool LineBreak() const { return false; }
    virtual void SetLineBreak(bool) {}

    // Structural steps: the shown row duplicated right after itself (the
    // copy shown, the caret in its text), moved one place up or down or to a
    // position (from 0), and undone again, the last step first. Each step
    // goes into the store at once; undoing it puts back rows, order, GUIDs,
    // pictures and the document's modified flag as they were before it.
    virtual void Duplicate() {}
    virtual void MoveUp() {}
    virtual void MoveDown() {}
    virtual void MoveTo(int) {}
    virtual bool CanUndoStep() const { return false; }
    virtual void UndoStep() {}
    // Any other change of the table as one step with this note: change
    // writes the store (in one transaction with the step) and gives the GUID
    // of the row to show afterwards (empty: the shown one stays); the rows
    // are read afresh. Errors pass on.
    virtual void RecordStep(const QString &, const std::function<QString()> &) {}
    // The slim bar's offer to undo the last step ends with the next edit,
    // move or command; the step stays undoable from the overview.
    virtual void EndUndoOffer() {}
    virtual bool UndoOffered() const { return false; }

    // The overview: every row in order with its first words and mark, and
    // the row at a position (from 0) shown.
    struct OverviewEntry
    {
        enum class Mark { None, Ok, Warning };
        QString key;
        QString words;
        // What kind of question the row is, where it is not the ordinary
        // one (LumoQuiz: "Zahl"); shown before the words.
        QString kind;
        Mark mark = Mark::None;
        // Why a warning is given: the editor's note or the status line.
        QString reason;
    };
    virtual QList<OverviewEntry> OverviewEntries() { return {}; }
    virtual void ShowPosition(int) {}
    // 1-based position of the shown row and the number of rows.
    virtual int ShownPosition() const { return 0; }
    virtual int RowCount() const { return 0; }
    // The first field of the editor takes the focus, where typing goes on
    // after a delete.
    virtual void FocusFirstField() { setFocus(); }
    // The part of the editor the author checks a preview against (LumoCalc's
    // code), which the preview leaves in sight.
    virtual QWidget *EditorInSight() { return this; }

Q_SIGNALS:
    // The shown variant's line-break flag changed (LumoCalc).
    void LineBreakChanged(bool lineBreak);
    // The shown position or count changed, so record buttons may change.
    void PositionChanged();
    // What the last structural step did ("Frage 3 gelöscht."), which the
    // slim bar offers to undo; empty once the offer ends.
    void UndoNoteChanged(const QString &note);
    // Rows were added, removed or reordered: the overview reads them afresh.
    void RowsChanged();
    // The first words or the mark of one row changed.
    void EntryChanged(const lumo::ExercisePane::OverviewEntry &entry);
    // The author changed a field of the shown row.
    void Edited();
};

} // namespace lumo
