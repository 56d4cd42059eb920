#pragma once

#include "document/Variant.h"
#include "editors/RecordEditor.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace lumo {

struct ExerciseForm;
struct ProgramContext;
class VariantStatus;
class CheckWorker;
class VariantMarks;

// The variant editor of LumoCalc: one variant of the exercise at a time,
// in the order of exerciseId, with its text, calculation code, picture and
// line-break flag. Edits go into the document store on Save and on every
// move. Page and picture list are built from the store (ExerciseScript).
// Errors travel on as LumoError tagged " ucExercise.<procedure>.".
class ucExercise : public RecordEditor
{
    Q_OBJECT
public:
    explicit ucExercise(ProgramContext &context, QWidget *parent = nullptr);
    ~ucExercise() override;

    void Initialisieren() override;
    void Read(bool isNewDB = false) override;
    bool DataChanged() const override;
    void SetDataChanged(bool changed) override;

    // The exercise script: of all variants, or with PreviewMode of the
    // shown one only, one statement a line. Built from the store.
    QString ToHtml(bool PreviewMode) const;
    // The stored picture paths in order of exerciseId (ImageList shape).
    QStringList ToImageList() const;

    void ShowRow(const QString &guid) override;
    void FocusFirstField() override;
    QWidget *EditorInSight() override;
    bool LineBreak() const override;
    void SetLineBreak(bool lineBreak) override;
    void SetDocumentPath(const QString &path) override;

    QList<OverviewEntry> OverviewEntries() override;
    VariantMarks &Marks();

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

protected:
    void openRows() override;
    bool writeShown() override;
    void beforeInsert() override;
    void showInserted() override;
    bool keepsLastRow() const override { return true; }
    void emptyShownRow() override;
    QString itemName() const override;

private:
    // The window starts on the head page, so the editors, their highlighters
    // and the function list are made only when the exercise page first
    // shows, or a command needs them: the first paint does not wait for
    // them. Until then the shown variant lives in the row alone.
    ExerciseForm &form();
    void showRowInForm();
    void showRow();
    void clearEditors();
    void fingerprint();
    QString frameworkScript() const;
    CheckWorker &worker();
    // Stores the empty variant shown in a document without any.
    void storeUnstored();
    OverviewEntry entryOf(const QString &key, const QString &text, const QString &code, bool run = true);
    // A keystroke in the text or code: the shown variant's line follows.
    void typed();
    // The shown variant as the editors hold it.
    std::optional<OverviewEntry> shownEntry();

    std::unique_ptr<CheckWorker> m_worker;
    VariantMarks *m_marks = nullptr;
    VariantStatus *m_status = nullptr;
    std::unique_ptr<ExerciseForm> m_form;
    // The shown variant as read.
    Variant m_shown;
    // A document without variants shows an empty one, which reaches the
    // store when the author writes into it.
    std::optional<Variant> m_unstored;
    QString m_documentFolder;
    bool m_lineBreak = false;
    // The line-break flag as read; switching it is an edit of the variant.
    bool m_readLineBreak = false;
    // The editors' stored texts as read or saved; none: counts as changed.
    std::optional<QString> m_textPrint;
    std::optional<QString> m_codePrint;
    bool m_initialised = false;
    QString m_caption = QStringLiteral("&Aufgabenvariante 1 von 1");
};

} // namespace lumo
