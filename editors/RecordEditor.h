#pragma once

#include "document/RowStore.h"
#include "document/StructureHistory.h"
#include "gui/ExercisePane.h"

#include <QStringList>

#include <functional>
#include <optional>

class QLineEdit;

namespace lumo {

struct ProgramContext;

// What the two record editors share: a cursor over the rows of their table
// (known by GUID, in the order of their number), the moves between them,
// adding and deleting a row with the snapshot that lets the author put it
// back, and writing the shown row when it was edited. The editor itself
// shows a row and knows which of its fields were edited. Errors travel on
// tagged " <editor>.<procedure>.".
class RecordEditor : public ExercisePane
{
    Q_OBJECT
public:
    void Save(bool force = false) override;

    void MoveFirst() override;
    void MovePrevious() override;
    void MoveNext() override;
    void MoveLast() override;
    void AddNew() override;
    void Delete() override;

    QString CurrentGuid() const override;

    void Duplicate() override;
    void MoveUp() override;
    void MoveDown() override;
    void MoveTo(int position) override;
    bool CanUndoStep() const override;
    void UndoStep() override;
    void RecordStep(const QString &note, const std::function<QString()> &change) override;
    void EndUndoOffer() override;
    // The note of the step UndoStep would undo; empty when there is none.
    QString NextUndoNote() const { return m_history.NextNote(); }
    bool UndoOffered() const override { return m_offered; }

    void ShowPosition(int position) override;
    int ShownPosition() const override { return Position(); }
    int RowCount() const override { return Count(); }

    // 1-based position of the shown row and the number of rows; 0 and 0
    // before the first Read.
    int Position() const;
    int Count() const;

protected:
    // name: the editor's class, for the error tags.
    RecordEditor(ProgramContext &context, RowStore::Table table, QString name, QWidget *parent);

    RowStore store() const;
    cModel &model() const;
    ProgramContext &context() const { return m_context; }
    // The error tag of one of the editor's procedures.
    QString tag(QStringView procedure) const;

    // Reads the rows afresh (after New or Open: isNewDB, which also ends
    // the chance to put a deleted row back) or when they were not read yet.
    void openIfNeeded(bool isNewDB);
    // The rows in order, with the first one current.
    virtual void openRows();
    bool isOpen() const { return m_open; }
    // The current row's GUID; empty when there is none.
    QString currentKey() const;
    // Makes the row with this GUID current; whether there is one.
    bool moveToKey(const QString &key);
    // A row the editor shows before it is stored (see hasUnstoredRow).
    void appendUnstoredKey(const QString &key);

    // The document holds changes its file does not have yet.
    void markDocumentModified(bool modified = true);
    bool documentModified() const;

    // Writes the edited fields of the shown row; whether the stored row
    // changed by it.
    virtual bool writeShown() = 0;
    // Before a move: what the shown row holds goes into the store.
    virtual void beforeMove() { Save(false); }
    // Nothing to move to: the table has no row.
    virtual void showNoRow() {}
    // AddNew saves the shown row and takes the number after the last row's;
    // the question editor does so only while it shows one.
    virtual bool addAfterLast() const { return Count() > 0; }
    // Before the new row goes into the store, and once it is current.
    virtual void beforeInsert() {}
    virtual void showInserted() { Read(false); }
    // Delete empties the shown row instead where the table must keep one.
    virtual bool keepsLastRow() const { return false; }
    virtual void emptyShownRow() {}
    // "Frage", "Variante": the notes of the steps ("Frage 3 gelöscht.").
    virtual QString itemName() const = 0;
    // After a step that leaves the shown row as it was (a move): the
    // caption and the buttons follow.
    virtual void showMoved() { Read(false); }

    // The overview's words for a row: its first words on one line, cut
    // with "…" ("Welche Zahl ist…"); "(leer)" for none.
    static QString firstWords(const QString &text);
    // How many characters of a text firstWords looks at.
    static constexpr qsizetype OverviewWordsLength = 41;

    // The picture dialog of the picture button: the chosen path, trimmed,
    // goes into the field that field() gives, as an edit.
    void choosePicture(const QString &initialDir, const std::function<QLineEdit *()> &field);
    // The window was sized before the editor's form existed; it must still
    // fit.
    void fitWindow();

    // The shown row's GUID as shown.
    QString m_guid;

private:
    void move(QStringView procedure, int target);
    // Runs a structural step on the table and offers it in the slim bar;
    // the rows are read afresh and the row with the key shown after it.
    void step(QStringView procedure, const QString &note, const std::optional<QStringList> &touched,
              const std::function<QString()> &change);
    void moveShown(QStringView procedure, int target, const QString &note);
    QString note(int position, const QString &what) const;

    ProgramContext &m_context;
    RowStore::Table m_table;
    QString m_name;
    bool m_open = false;
    QStringList m_keys;
    int m_cursor = -1;
    int m_lastNumber = 0;
    StructureHistory m_history;
    // The slim bar offers the last step, until the next edit, move or
    // command.
    bool m_offered = false;
};

} // namespace lumo
