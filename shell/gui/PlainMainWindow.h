#pragma once

#include <QMainWindow>

// A main window that has only its caption: stands in until a program's real
// window is built. It remembers the document it was asked to open.
class PlainMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PlainMainWindow(const QString &caption, QWidget *parent = nullptr);

    bool OpenFile(const QString &path);
    QString DocumentPath() const { return m_documentPath; }

private:
    QString m_documentPath;
};
