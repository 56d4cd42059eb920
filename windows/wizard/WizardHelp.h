#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace lumo {

class BrowserClient;
class WizardPreview;
struct ProgramContext;

// The wizards' help: German HTML pages installed beside the programs in
// "help/lumocalc/" and "help/lumoquiz/", one page per topic context, shown in
// a browser window of the help's own ("LumoCalc - Hilfe"), so that a
// preview stays where it is. Without the help folder (or the topic's page)
// the command does nothing.
class WizardHelp
{
public:
    // Head data page of the window (F1 and the help button while it shows).
    static constexpr int HeadContext = 0;
    // Exercise page of the window.
    static constexpr int ExerciseContext = 7;

    // browserWindow: a preview's, whose program window the help shares;
    // without one the help opens a browser window of its own, placed beside
    // window.
    explicit WizardHelp(ProgramContext &context, WizardPreview *browserWindow = nullptr, QWidget *window = nullptr);
    ~WizardHelp();

    // Shows the page of the topic context; shows its own errors.
    void Help(int context);

    // The help folder of the program, ending with "/".
    QString HelpFolder() const;
    // The page of a topic context, whether it exists or not; empty for a
    // context without page.
    QString HelpPage(int context) const;
    // The help's own browser window, used when there is no preview's; null
    // while it is not open.
    BrowserClient *OwnBrowser() const { return m_ownBrowser.get(); }

private:
    ProgramContext &m_context;
    QPointer<WizardPreview> m_browserWindow;
    QPointer<QWidget> m_window;
    std::unique_ptr<BrowserClient> m_ownBrowser;
};

} // namespace lumo
