#pragma once

#include <QString>

class cSettings;

// Process-wide state that the start-up routine establishes and that lives
// until the process ends.
namespace mMain {

// The executable's folder, always ending with "/"; empty before start-up.
QString ProgramFolder();
// "LumoCalc", "LumoQuiz" or "LumoCode"; empty before start-up.
QString ProgramTitle();
// The wizard's settings object; null in LumoCode and before start-up.
cSettings *Settings();

// Used by the start-up routine (and by tests that stand in for it).
void SetProgram(const QString &title, const QString &folder);
void SetSettings(cSettings *settings); // not owned
}
