#pragma once

#include "quiz/QuestionImport.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace lumo {

// "Fragen importieren": before anything changes, the questions that will be
// appended (their line and first words) and every question that is skipped
// with its line and reason, and the notes on what is taken otherwise than
// written (bytes that are no text, pictures not taken); "Importieren"
// appends, "Abbrechen" leaves the
// document as it is. Without a question to add only "Abbrechen" works.
class QuestionImportDialog : public QDialog
{
    Q_OBJECT
public:
    // source: the file's name, or what else the text came from.
    QuestionImportDialog(const QuestionImport::Result &result, const QString &source, QWidget *parent = nullptr);

    QListWidget *Questions() const { return m_questions; }
    QListWidget *Skipped() const { return m_skipped; }
    QListWidget *Notes() const { return m_notes; }
    QPushButton *ImportButton() const { return m_import; }
    QPushButton *CancelButton() const { return m_cancel; }

private:
    QListWidget *m_questions = nullptr;
    QListWidget *m_skipped = nullptr;
    QListWidget *m_notes = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace lumo
