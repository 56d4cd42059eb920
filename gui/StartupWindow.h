#pragma once

#include <QString>

namespace lumo {

// The first window of a program as the start-up routine sees it, so that
// the routine itself needs no widgets. The window lives until the process
// ends; the program ends when it closes.
class StartupWindow
{
public:
    virtual ~StartupWindow() = default;
    // Loads and shows the window.
    virtual void ShowWindow() = 0;
    // Opens the document named on the command line (wizards only); whether
    // a document was opened.
    virtual bool OpenFile(const QString &path) = 0;
};

} // namespace lumo
