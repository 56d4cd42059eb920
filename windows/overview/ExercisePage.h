#pragma once

#include <QSplitter>

#include <functional>

class QAction;

namespace lumo {

class ExercisePane;
class OverviewList;
class cSettings;

// The exercise page of the wizards' window: the overview of all questions
// or variants beside the exercise editor. The list follows the editor (the
// rows it reads afresh, the row it shows) and the editor the list (a click,
// Enter, a drop); the list reads the rows only while the page shows, and
// once more when it shows again after they changed.
class ExercisePage : public QSplitter
{
    Q_OBJECT
public:
    // panesWidth: the editor's width in pixels at the start; action: the
    // window's command of an object name, for the overview's menu.
    ExercisePage(ExercisePane *body, cSettings *settings, QString title, int panesWidth,
                 std::function<QAction *(const QString &)> action, QWidget *parent);

    OverviewList *Overview() const { return m_overview; }
    // The width the overview takes beside the editor; 0 while hidden.
    int OverviewWidth() const;
    // Reads the rows now, if the page and the list show.
    void Refresh();
    // The page shows: the list reads the rows where they changed meanwhile.
    void RefreshIfStale();
    // The overview's toggle: shown or hidden, stored in the settings; the
    // window grows where the editor would no longer fit beside it.
    void SetOverviewShown(bool show);
    // After a page switch: the editor's first field takes the focus, or,
    // while the editor has no row to edit, the button that makes one.
    void FocusFirstField();

private:
    // Ctrl+Z in the list or "Rückgängig" in its menu.
    void undoStep();
    bool pageShown() const;
    void showMenu(const QPoint &at);

    ExercisePane *m_body;
    cSettings *m_settings;
    QString m_title;
    std::function<QAction *(const QString &)> m_action;
    OverviewList *m_overview;
    // Rows changed while the overview was hidden: it reads them when shown.
    bool m_stale = true;
};

} // namespace lumo
