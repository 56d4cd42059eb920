#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace lumo {

class Document;
class ExercisePane;
class ucSettings;

// The wizards' window title follows the document: "plus.lumocalc[*] -
// LumoCalc", whose mark shows while there are unsaved changes, in the store
// or still in an editor's fields. The editors have no signal for an edit;
// every edit comes from the keyboard, the mouse or a drop, wherever it lands
// (also in a pop-up menu of an editor), so the mark is looked at again once
// per turn of the event loop after such input, when the editors have taken
// it.
class TitleMark : public QObject
{
    Q_OBJECT
public:
    TitleMark(QWidget *window, Document &document, ucSettings *head, ExercisePane *body, QString program);
    ~TitleMark() override;

    // The title afresh, and the exercise editor's start of relative picture
    // paths.
    void Update();
    // The mark afresh.
    void Refresh();
    bool HasUnsavedChanges() const;
    // The title as the window system shows it: "plus.lumocalc* - LumoCalc".
    QString Shown() const;
    // The window closed for good: the title stays as it is.
    void Stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    Document &m_document;
    ucSettings *m_head;
    ExercisePane *m_body;
    QString m_program;
    bool m_pending = false;
    bool m_stopped = false;
};

} // namespace lumo
