#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QMainWindow;
class QPushButton;

namespace lumo {

// The status bar of the wizards' window after an export: where the page or
// package was written, with a button that opens its folder. The
// bar appears with the first export and then stays, so that the window
// keeps its size; New and Open take its message away.
class SavedPageBar : public QObject
{
    Q_OBJECT
public:
    SavedPageBar(QMainWindow *window, std::function<void(const QString &folder)> openFolder);

    void Show(const QString &page);
    void Hide();

private:
    void build();

    QMainWindow *m_window;
    std::function<void(const QString &)> m_openFolder;
    QLabel *m_savedPage = nullptr;
    QPushButton *m_openFolderButton = nullptr;
    QString m_savedFolder;
};

} // namespace lumo
