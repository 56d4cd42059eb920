#pragma once

#include "editors/RecordEditor.h"
#include "quiz/QuestionRecord.h"

#include <memory>
#include <optional>

namespace lumo {

struct ProgramContext;
struct QuestionsForm;

// The question editor of LumoQuiz: one question of table body at a time,
// with its text, picture and up to ten responses with their flags, in the
// order of bodyId. Edits go into the document store on Save and on every
// move; page and image list are built from the store by the export engine.
// Errors travel on as LumoError tagged " ucQuestions.<procedure>.".
class ucQuestions : public RecordEditor
{
    Q_OBJECT
public:
    explicit ucQuestions(ProgramContext &context, QWidget *parent = nullptr);
    ~ucQuestions() override;

    void Read(bool isNewDB = false) override;
    bool DataChanged() const override;
    void SetDataChanged(bool changed) override;
    void FocusFirstField() override;

    // Disabled, the editor is empty and asks for a new question; it is so
    // exactly while the document has no question.
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The folder of the open document, empty while it is untitled; relative
    // picture paths are taken from it.
    void SetDocumentFolder(const QString &folder);
    void SetDocumentPath(const QString &path) override;

    QList<OverviewEntry> OverviewEntries() override;

    // The question frame's caption ("Frage 2 von 5").
    QString Caption() const;

    // The picture dialog, as a click on the picture or its button opens it.
    void ChooseImage();

    // Builds the form before the page first shows.
    void setVisible(bool visible) override;

protected:
    void openRows() override;
    bool writeShown() override;
    void beforeMove() override;
    void showNoRow() override;
    bool addAfterLast() const override { return Enabled(); }
    void beforeInsert() override;
    void showInserted() override;
    QString itemName() const override;

private:
    // The form is built when the page is first shown or a question is;
    // until then the editor is empty and has nothing marked.
    QuestionsForm &form();
    void setCaption(const QString &caption);
    void showThumbnail();
    static OverviewEntry entryOf(const QuestionRecord::Question &question);
    // The shown question as its fields hold it, when it is shown.
    std::optional<OverviewEntry> shownEntry() const;

    std::unique_ptr<QuestionsForm> m_form;
    QString m_caption;
    QString m_documentFolder;
    // Response count as last shown or saved; -1 counts as changed.
    int m_sliderTag = -1;
};

} // namespace lumo
