/*
 * Shows what an import would add before anything changes: a heading with the count, source and
 * format, the list of questions with their line numbers, and, only when there are any, the skipped
 * entries and the notes. The import button is enabled and default only with at least one question;
 * otherwise Cancel is default and takes the focus. The dialog only reports; the caller acts on its
 * accept or reject.
 */
#include "windows/wizard/QuestionImportDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumo {

namespace {

QListWidget *makeList(const QString &name, const QStringList &lines, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setAccessibleName(name);
    list->addItems(lines);
    // Selects the first line, so the list shows a current entry when it gets the focus.
    list->setCurrentRow(0);
    return list;
}

} // namespace

QuestionImportDialog::QuestionImportDialog(const QuestionImport::Result &result, const QString &source,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QuestionImportDialog"));
    setWindowTitle(QStringLiteral("Fragen importieren"));
    auto *layout = new QVBoxLayout(this);

    const qsizetype count = result.questions.size();
    auto *heading = new QLabel(this);
    heading->setWordWrap(true);
    // With no questions the heading explains that nothing can be taken over, and the question list
    // below is hidden.
    if (count > 0)
        heading->setText((count == 1 ? QStringLiteral("%1 aus „%2“ (%3) wird &angehängt:")
                                     : QStringLiteral("%1 aus „%2“ (%3) werden &angehängt:"))
                             .arg(QuestionImport::CountText(count), source,
                                  QuestionImport::FormatCaption(result.format)));
    else
        heading->setText(QStringLiteral("In „%1“ (%2) ist keine Frage, die LumoQuiz übernehmen kann.")
                             .arg(source, QuestionImport::FormatCaption(result.format)));
    layout->addWidget(heading);
    QStringList added;
    // Each entry pairs the question's line in the source with its first words; result.lines.value
    // gives a default number when it has fewer entries than questions.
    for (qsizetype i = 0; i < count; ++i)
        added.append(QStringLiteral("Zeile %1: %2")
                         .arg(result.lines.value(i))
                         .arg(QuestionImport::FirstWords(result.questions.at(i).question)));
    m_questions = makeList(QStringLiteral("Neue Fragen"), added, this);
    m_questions->setObjectName(QStringLiteral("lstImported"));
    m_questions->setVisible(count > 0);
    // The buddy makes the heading's Alt+A shortcut move the focus to the question list.
    heading->setBuddy(m_questions);
    layout->addWidget(m_questions, 2);

    QStringList skipped;
    for (const auto &entry : result.skipped)
        skipped.append(QuestionImport::SkippedText(entry));
    auto *skippedHeading = new QLabel(QStringLiteral("Ü&bersprungen: %1")
                                          .arg(QuestionImport::CountText(skipped.size())),
                                      this);
    m_skipped = makeList(QStringLiteral("Übersprungene Fragen"), skipped, this);
    m_skipped->setObjectName(QStringLiteral("lstSkipped"));
    skippedHeading->setBuddy(m_skipped);
    skippedHeading->setVisible(!skipped.isEmpty());
    m_skipped->setVisible(!skipped.isEmpty());
    layout->addWidget(skippedHeading);
    layout->addWidget(m_skipped, 1);

    QStringList notes;
    for (const auto &entry : result.notes)
        notes.append(QuestionImport::SkippedText(entry));
    // Unlike the skipped heading, this one shows the bare number.
    auto *notesHeading = new QLabel(QStringLiteral("&Hinweise: %1").arg(notes.size()), this);
    m_notes = makeList(QStringLiteral("Hinweise"), notes, this);
    m_notes->setObjectName(QStringLiteral("lstNotes"));
    notesHeading->setBuddy(m_notes);
    notesHeading->setVisible(!notes.isEmpty());
    m_notes->setVisible(!notes.isEmpty());
    layout->addWidget(notesHeading);
    layout->addWidget(m_notes, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("&Importieren"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("cmdImport"));
    m_import->setAccessibleName(QStringLiteral("Importieren"));
    m_import->setEnabled(count > 0);
    m_cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAccessibleName(QStringLiteral("Abbrechen"));
    // Enter imports what the list shows; with nothing to import it closes.
    (count > 0 ? m_import : m_cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    (count > 0 ? static_cast<QWidget *>(m_questions) : m_cancel)->setFocus();
    // Each shown extra list adds 100 pixels: with skipped entries and notes both present the
    // dialog starts at 560 by 560.
    resize(560, 360 + (skipped.isEmpty() ? 0 : 100) + (notes.isEmpty() ? 0 : 100));
}

} // namespace lumo
