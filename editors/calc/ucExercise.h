#pragma once

#include "gui/ExercisePane.h"
#include "document/RowSnapshot.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace lumo {

struct ExerciseForm;
struct ProgramContext;
class VariantStatus;
class CheckWorker;

namespace rc5 {
class cRecordset;
}

// The variant editor of LumoCalc: one variant of the exercise at a time,
// in the order of exerciseId, with its text, calculation code, picture and
// line-break flag. Edits go into the document store on Save and on every
// move. Page and picture list are built from the store (ExerciseScript).
// Errors travel on as LumoError tagged " ucExercise.<procedure>.".
class ucExercise : public ExercisePane
{
    Q_OBJECT
public:
    explicit ucExercise(ProgramContext &context, QWidget *parent = nullptr);
    ~ucExercise() override;

    void Initialisieren() override;
    void Read(bool isNewDB = false) override;
    void Save(bool force = false) override;
    bool DataChanged() const override;
    void SetDataChanged(bool changed) override;

    void MoveFirst() override;
    void MovePrevious() override;
    void MoveNext() override;
    void MoveLast() override;
    void AddNew() override;
    void Delete() override;

    // The exercise script: of all variants, or with PreviewMode of the
    // shown one only, one statement a line. Built from the store.
    QString ToHtml(bool PreviewMode) const;
    // The stored picture paths in order of exerciseId (ImageList shape).
    QStringList ToImageList() const;

    QString CurrentGuid() const override;
    void ShowRow(const QString &guid) override;
    bool CanRestoreDeleted() const override;
    void RestoreDeleted() override;
    void ForgetDeleted() override;
    void FocusFirstField() override;
    bool LineBreak() const override;
    void SetLineBreak(bool lineBreak) override;
    void SetDocumentPath(const QString &path) override;

    // 1-based position of the shown variant and the number of variants.
    int Position() const;
    int Count() const;
    // The variant frame's caption without its access-key mark
    // ("Aufgabenvariante 2 von 3").
    QString Caption() const;

    // The picture dialog, as the picture button opens it.
    void ChooseImage();
    // Inserts a function's syntax into the code at the caret.
    void InsertFunction(const QString &syntax);

    // The controls; made when the page first shows or something needs them.
    const ExerciseForm &Form() const { return const_cast<ucExercise *>(this)->form(); }
    VariantStatus &Status() const;

    void setVisible(bool visible) override;

private:
    // The window starts on the head page, so the editors, their highlighters
    // and the function list are made only when the exercise page first
    // shows, or a command needs them: the first paint does not wait for
    // them. Until then the shown variant lives in the row alone.
    ExerciseForm &form();
    void showRowInForm();
    void openVariants();
    void onMove(int newRowIdxZeroBased);
    void showRow();
    void clearEditors();
    void fingerprint();
    QString frameworkScript() const;
    CheckWorker &worker();
    void rememberDeleted(DeletedRow deleted);

    ProgramContext &m_context;
    std::unique_ptr<CheckWorker> m_worker;
    VariantStatus *m_status = nullptr;
    std::unique_ptr<ExerciseForm> m_form;
    std::shared_ptr<rc5::cRecordset> m_rs;
    QString m_guid;
    QString m_documentFolder;
    qint32 m_lastNumber = 0;
    bool m_lineBreak = false;
    // The line-break flag as read; switching it is an edit of the variant.
    bool m_readLineBreak = false;
    // The editors' stored texts as read or saved; none: counts as changed.
    std::optional<QString> m_textPrint;
    std::optional<QString> m_codePrint;
    // Row changes of the editor's own, whose Move events it handles itself.
    bool m_changingRows = false;
    bool m_initialised = false;
    QString m_caption = QStringLiteral("&Aufgabenvariante 1 von 1");
    // The variant the last Delete removed (or emptied, when it was the only
    // one), until the next edit, move or command.
    std::optional<DeletedRow> m_deleted;
};

} // namespace lumo
