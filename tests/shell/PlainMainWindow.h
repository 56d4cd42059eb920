#pragma once

#include <QMainWindow>

namespace lumo {

struct ProgramContext;

// A main window that has only its caption, for the start-up tests: it holds
// the program's context as a real window does and remembers the document it
// was asked to open.
class PlainMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    PlainMainWindow(ProgramContext &context, const QString &caption, QWidget *parent = nullptr);

    ProgramContext &Context() const { return m_context; }

    bool OpenFile(const QString &path);
    QString DocumentPath() const { return m_documentPath; }

private:
    ProgramContext &m_context;
    QString m_documentPath;
};

} // namespace lumo
