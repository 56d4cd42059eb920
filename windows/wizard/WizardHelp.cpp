#include "windows/wizard/WizardHelp.h"

#include "preview/client/BrowserClient.h"
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "platform/UserDialogs.h"
#include "windows/wizard/WizardDocument.h"
#include "windows/wizard/WizardPreview.h"

#include <QFileInfo>
#include <QWidget>
#include <QUrl>

namespace lumo {

namespace {

struct Topic
{
    cModel::Program program;
    int context;
    const char *page;
};

constexpr Topic topics[] = {
    {cModel::Program::Calc, WizardHelp::HeadContext, "kopfdaten.html"},
    {cModel::Program::Calc, WizardHelp::ExerciseContext, "aufgabe.html"},
    {cModel::Program::Quiz, WizardHelp::HeadContext, "kopfdaten.html"},
    {cModel::Program::Quiz, WizardHelp::ExerciseContext, "fragen.html"},
};

}

WizardHelp::WizardHelp(ProgramContext &context, WizardPreview *browserWindow, QWidget *window)
    : m_context(context)
    , m_browserWindow(browserWindow)
    , m_window(window)
{
}

WizardHelp::~WizardHelp() = default;

QString WizardHelp::HelpFolder() const
{
    return m_context.folder + QStringLiteral("help/") + WizardDocument::FilePrefix(m_context) + u'/';
}

QString WizardHelp::HelpPage(int context) const
{
    for (const Topic &topic : topics) {
        if (topic.program == m_context.program.documentKind && topic.context == context)
            return HelpFolder() + QLatin1String(topic.page);
    }
    return {};
}

void WizardHelp::Help(int context)
{
    try {
        withErrorTag(u" fMain.Help.", [&] {
            const QString page = HelpPage(context);
            if (page.isEmpty() || !QFileInfo(page).isFile())
                return;
            const QString address = QUrl::fromLocalFile(page).toString();
            const QString title = m_context.Title() + QStringLiteral(" - Hilfe");
            // The pages of both programs share the style sheet above them.
            const QString folder = m_context.folder + QStringLiteral("help/");
            if (m_browserWindow) {
                m_browserWindow->ShowInProgramWindow(address, title, folder);
                return;
            }
            if (!m_ownBrowser)
                m_ownBrowser = std::make_unique<BrowserClient>();
            m_ownBrowser->Show(address, title, WizardPreview::PlacementBeside(m_window), folder);
        });
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(m_context.Title()), QStringLiteral(" Main.tb_ButtonClick."));
    }
}

} // namespace lumo
