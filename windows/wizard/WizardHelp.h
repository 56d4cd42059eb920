#pragma once

#include "windows/wizard/WizardProfile.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class QWidget;

namespace lumo {

class BrowserClient;
class WizardPreview;

// The wizards' help: German HTML pages installed beside the programs in
// "help/lumocalc/" and "help/lumoquiz/", one page per topic context as the
// program's profile names them, shown in
// a browser window of the help's own ("LumoCalc - Hilfe"), so that a
// preview stays where it is. Without the help folder (or the topic's page)
// the command does nothing.
class WizardHelp
{
public:
    // browserWindow: a preview's, whose program window the help shares;
    // without one the help opens a browser window of its own, placed beside
    // window.
    WizardHelp(ProgramContext &context, HelpPages pages, WizardPreview *browserWindow = nullptr,
               QWidget *window = nullptr);
    ~WizardHelp();

    // The preview whose windows the help's own window never covers.
    void KeepClearOf(WizardPreview *preview) { m_preview = preview; }

    // Shows the page of the topic context; shows its own errors.
    void Help(HelpContext context);

    // The help folder of the program, ending with "/".
    QString HelpFolder() const;
    // The page of a topic context, whether it exists or not; empty for a
    // context without page.
    QString HelpPage(HelpContext context) const;
    // The help's own browser window, used when there is no preview's; null
    // while it is not open.
    BrowserClient *OwnBrowser() const { return m_ownBrowser.get(); }

private:
    // Where the help's window opens (empty: where it is).
    QRect placement();

    ProgramContext &m_context;
    HelpPages m_pages;
    QPointer<WizardPreview> m_browserWindow;
    QPointer<WizardPreview> m_preview;
    QPointer<QWidget> m_window;
    std::unique_ptr<BrowserClient> m_ownBrowser;
};

} // namespace lumo
