/*
 * Defines the start-up descriptions of the three programs and the context constructor. The
 * constructor adds a trailing slash to the folder when it lacks one, so "/opt/lumo" becomes
 * "/opt/lumo/" and later code can append file names directly.
 */
#include "gui/ProgramContext.h"

#include "platform/cSettings.h"

namespace lumo {

StartupProgram StartupProgram::LumoCalc()
{
    return {QStringLiteral("LumoCalc"), QStringLiteral(".lumocalc"), QStringLiteral(" mMain.Main."), true,
            DocumentKind::Calc};
}

StartupProgram StartupProgram::LumoQuiz()
{
    return {QStringLiteral("LumoQuiz"), QStringLiteral(".lumoquiz"), QStringLiteral(" mMain.Main."), true,
            DocumentKind::Quiz};
}

// LumoCode has no document extension and is not a wizard; its documentKind keeps the default,
// which only wizards use.
StartupProgram StartupProgram::LumoCode()
{
    return {QStringLiteral("LumoCode"), QString(), QStringLiteral(" modModel.Main."), false};
}

ProgramContext::ProgramContext(StartupProgram program, const QString &folder)
    : program(std::move(program))
    , folder(folder.endsWith(u'/') ? folder : folder + u'/')
{
}

ProgramContext::~ProgramContext() = default;

} // namespace lumo
