#pragma once

#include <QStringList>

namespace lumo {

// lumo export / script for LumoQuiz documents (.lumoquiz). The verbs are
// registered once for all document kinds; their dispatch hands a quiz
// document's arguments (everything after the verb) to these functions.
int runQuizExport(const QStringList &arguments);
int runQuizScript(const QStringList &arguments);
// lumo check: the questions that reach the page other than the editor shows
// them, with the notes the editor and the export give.
int runQuizCheck(const QStringList &arguments);

} // namespace lumo
