/*
 * Builds a main window whose only content is a centred label; opening a file records the path,
 * shows it there and reports success.
 */
#include "PlainMainWindow.h"

#include <QLabel>

namespace lumo {

PlainMainWindow::PlainMainWindow(ProgramContext &context, const QString &caption, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setWindowTitle(caption);
    auto *label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(800, 600);
}

bool PlainMainWindow::OpenFile(const QString &path)
{
    m_documentPath = path;
    // qobject_cast leaves the label untouched if the central widget is no longer a QLabel.
    if (auto *label = qobject_cast<QLabel *>(centralWidget()))
        label->setText(path);
    return true;
}

} // namespace lumo
