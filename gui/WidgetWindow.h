#pragma once

#include "gui/StartupWindow.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace lumo {

// Makes any top-level widget the first window of the start-up routine:
//     return WidgetWindow::Own(new frmMain(context));
// A window class with a member OpenFile(const QString &) gets the document
// of the command line through it.
class WidgetWindow final : public StartupWindow
{
public:
    using OpenHandler = std::function<bool(const QString &path)>;

    // Takes ownership of the window.
    explicit WidgetWindow(QWidget *window, OpenHandler openFile = {});
    ~WidgetWindow() override;

    template<typename W>
    static std::unique_ptr<StartupWindow> Own(W *window)
    {
        OpenHandler open;
        if constexpr (requires(W *w, const QString &path) { w->OpenFile(path); }) {
            open = [window](const QString &path) {
                if constexpr (std::is_convertible_v<decltype(window->OpenFile(path)), bool>)
                    return bool(window->OpenFile(path));
                else {
                    window->OpenFile(path);
                    return true;
                }
            };
        }
        return std::make_unique<WidgetWindow>(window, std::move(open));
    }

    void ShowWindow() override;
    bool OpenFile(const QString &path) override;

    QWidget *Widget() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    OpenHandler m_openFile;
};

} // namespace lumo
