/*
 * An exercise pane that only sets its object name and accessible name.
 */
#include "EmptyExercisePane.h"

EmptyExercisePane::EmptyExercisePane(QWidget *parent)
    : ExercisePane(parent)
{
    setObjectName(QStringLiteral("ucBody"));
    setAccessibleName(QStringLiteral("Aufgabe"));
}
