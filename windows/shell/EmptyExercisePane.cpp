/*
 * Gives the editorless exercise page its object name and accessible name.
 */
#include "windows/shell/EmptyExercisePane.h"

namespace lumo {

EmptyExercisePane::EmptyExercisePane(QWidget *parent)
    : ExercisePane(parent)
{
    setObjectName(QStringLiteral("ucBody"));
    setAccessibleName(QStringLiteral("Aufgabe"));
}

} // namespace lumo
