#pragma once

#include "gui/ExercisePane.h"
#include "document/RowSnapshot.h"

#include <memory>
#include <optional>

namespace lumo {

struct ProgramContext;
struct QuestionsForm;

namespace rc5 {
class cRecordset;
}

// The question editor of LumoQuiz: one question of table body at a time,
// with its text, picture and up to ten responses with their flags, in the
// order of bodyId. Edits go into the document store on Save and on every
// move; page and image list are built from the store by the export engine.
// Errors travel on as LumoError tagged " ucQuestions.<procedure>.".
class ucQuestions : public ExercisePane
{
    Q_OBJECT
public:
    explicit ucQuestions(ProgramContext &context, QWidget *parent = nullptr);
    ~ucQuestions() override;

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

    QString CurrentGuid() const override;

    bool CanRestoreDeleted() const override;
    void RestoreDeleted() override;
    void ForgetDeleted() override;
    void FocusFirstField() override;

    // Disabled, the editor is empty and asks for a new question; it is so
    // exactly while the document has no question.
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The folder of the open document, empty while it is untitled; relative
    // picture paths are taken from it.
    void SetDocumentFolder(const QString &folder);
    void SetDocumentPath(const QString &path) override;

    // 1-based position of the shown question and the number of questions;
    // 0 and 0 before the first Read.
    int Position() const;
    int Count() const;
    // The question frame's caption ("Frage 2 von 5").
    QString Caption() const;

    // The picture dialog, as a click on the picture or its button opens it.
    void ChooseImage();

    // Builds the form before the page first shows.
    void setVisible(bool visible) override;

private:
    // The form is built when the page is first shown or a question is;
    // until then the editor is empty and has nothing marked.
    QuestionsForm &form();
    void setCaption(const QString &caption);
    void openQuestions();
    void onMove(int newRowIdxZeroBased);
    void afterAddNew();
    void afterDelete();
    void showThumbnail();
    // Grows the window's minimum size to what the form needs now.
    void fitWindow();

    ProgramContext &m_context;
    std::unique_ptr<QuestionsForm> m_form;
    QString m_caption;
    std::shared_ptr<rc5::cRecordset> m_body;
    QString m_guid;
    QString m_documentFolder;
    qint32 m_lastBodyId = 0;
    // Response count as last shown or saved; -1 counts as changed.
    int m_sliderTag = -1;
    // Row changes of the editor's own, whose Move events it handles itself.
    bool m_changingRows = false;

    // The question the last Delete removed, until the next edit, move or
    // command.
    std::optional<DeletedRow> m_deleted;
};

} // namespace lumo
