/*
 * Adapts a widget to StartupWindow. The QPointer turns null if the widget is destroyed elsewhere,
 * so the destructor's delete then does nothing and every call checks the pointer first.
 */
#include "gui/WidgetWindow.h"

#include "gui/FirstPaint.h"

namespace lumo {

WidgetWindow::WidgetWindow(QWidget *window, OpenHandler openFile)
    : m_window(window)
    , m_openFile(std::move(openFile))
{
}

WidgetWindow::~WidgetWindow()
{
    delete m_window.data();
}

void WidgetWindow::ShowWindow()
{
    if (!m_window)
        return;
    FirstPaint::ExitAfterFirstPaint(m_window);
    m_window->show();
}

bool WidgetWindow::OpenFile(const QString &path)
{
    if (!m_window || !m_openFile)
        return false;
    return m_openFile(path);
}

} // namespace lumo
