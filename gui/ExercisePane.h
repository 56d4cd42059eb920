#pragma once

#include <QString>
#include <QWidget>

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

    // Delete keeps what it removed until the next edit, move or command, so
    // that the author can put it back with RestoreDeleted: the row at its
    // place with every field, its picture and its id, and the document's
    // modified flag as it was before the delete (with the edits the delete
    // saved first).
    virtual bool CanRestoreDeleted() const { return false; }
    virtual void RestoreDeleted() {}
    virtual void ForgetDeleted() {}
    // The first field of the editor takes the focus, where typing goes on
    // after a delete.
    virtual void FocusFirstField() { setFocus(); }

Q_SIGNALS:
    // The shown variant's line-break flag changed (LumoCalc).
    void LineBreakChanged(bool lineBreak);
    // The shown position or count changed, so record buttons may change.
    void PositionChanged();
    // What a delete that can be put back took ("Frage 3 gelöscht."); empty
    // once it can no longer be put back.
    void DeletedNoteChanged(const QString &note);
    // The author changed a field of the shown row.
    void Edited();
};

} // namespace lumo
