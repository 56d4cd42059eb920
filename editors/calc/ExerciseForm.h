#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;
class QWidget;

namespace lumo {

class ExerciseEdit;
class FunctionList;
class VariantStatus;

// The controls of the variant editor and their layout: the exercise text
// with its picture row above a splitter, the calculation code with the
// function list and the status line below it. No logic.
struct ExerciseForm
{
    // status is placed under the code editor; the form takes it over.
    ExerciseForm(QWidget *pane, VariantStatus *status);

    // The splitter keeps the question frame this far from the top of the
    // pane and the code frame this far from its bottom (pixels at 96 dpi).
    static constexpr int MinTop = 140;
    static constexpr int MinBottom = 120;

    QSplitter *picSP = nullptr;
    QGroupBox *fraQuestion = nullptr;
    ExerciseEdit *txtText = nullptr;
    QLabel *lblImage = nullptr;
    QLineEdit *txtImage = nullptr;
    QToolButton *imgImage = nullptr;
    QGroupBox *fraCode = nullptr;
    ExerciseEdit *txtCode = nullptr;
    FunctionList *functions = nullptr;
    VariantStatus *status = nullptr;
};

} // namespace lumo
