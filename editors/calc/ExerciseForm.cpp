/*
 * Builds the variant editor's widgets into a given pane and keeps pointers to them in the form's
 * fields. A vertical splitter fills the pane without margins. Its upper frame holds the exercise
 * text over a row of label, picture path field and folder button. Its lower frame holds the code
 * editor over the status line, with the function list to their right spanning both rows. Minimum
 * heights and the tab order are set last, once every widget is placed.
 */
#include "editors/calc/ExerciseForm.h"

#include "editors/calc/ExerciseEdit.h"
#include "editors/calc/FunctionList.h"
#include "gui/Icons.h"
#include "editors/calc/VariantStatus.h"
#include "document/cModel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumo {

ExerciseForm::ExerciseForm(QWidget *pane, VariantStatus *statusLine)
    : status(statusLine)
{
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);

    picSP = new QSplitter(Qt::Vertical, pane);
    picSP->setObjectName(QStringLiteral("picSP"));
    // Neither frame can be dragged down to zero height; the minimum heights set below are the
    // limit instead.
    picSP->setChildrenCollapsible(false);
    picSP->setHandleWidth(8);
    paneLayout->addWidget(picSP);

    // The ampersand makes A the frame's access key; the group box passes the focus on to its first
    // focusable child, the exercise text.
    fraQuestion = new QGroupBox(QStringLiteral("&Aufgabenvariante 1 von 1"), picSP);
    fraQuestion->setObjectName(QStringLiteral("fraQuestion"));
    auto *questionGrid = new QGridLayout(fraQuestion);
    questionGrid->setHorizontalSpacing(6);
    questionGrid->setVerticalSpacing(6);

    txtText = new ExerciseEdit(ExerciseEdit::Language::Text, fraQuestion);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setAccessibleName(QStringLiteral("Aufgabentext"));
    questionGrid->addWidget(txtText, 0, 0, 1, 3);

    lblImage = new QLabel(QStringLiteral("&Bild:"), fraQuestion);
    lblImage->setObjectName(QStringLiteral("lblImage"));
    txtImage = new QLineEdit(fraQuestion);
    txtImage->setObjectName(QStringLiteral("txtImage"));
    txtImage->setAccessibleName(QStringLiteral("Bild:"));
    txtImage->setMaxLength(cModel::MaxLengthMetadata);
    // The label's B access key moves the focus to the path field.
    lblImage->setBuddy(txtImage);
    imgImage = new QToolButton(fraQuestion);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setIcon(Icons::Icon(QStringLiteral("folder")));
    imgImage->setToolTip(QStringLiteral("Bild einfügen"));
    imgImage->setAccessibleName(QStringLiteral("Bild einfügen"));
    // StrongFocus lets the button take the focus by a click as well as by Tab.
    imgImage->setFocusPolicy(Qt::StrongFocus);
    questionGrid->addWidget(lblImage, 1, 0);
    questionGrid->addWidget(txtImage, 1, 1);
    questionGrid->addWidget(imgImage, 1, 2);
    // Spare width goes to the path field (column 1) and spare height to the text editor (row 0).
    questionGrid->setColumnStretch(1, 1);
    questionGrid->setRowStretch(0, 1);

    fraCode = new QGroupBox(QStringLiteral("Aufgabenparameter und &Ergebnisberechnung"), picSP);
    fraCode->setObjectName(QStringLiteral("fraCode"));
    auto *codeGrid = new QGridLayout(fraCode);
    codeGrid->setHorizontalSpacing(8);
    codeGrid->setVerticalSpacing(6);

    // First in the frame: its access key lands in the code.
    txtCode = new ExerciseEdit(ExerciseEdit::Language::Code, fraCode);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setAccessibleName(QStringLiteral("Aufgabenparameter und Ergebnisberechnung"));
    functions = new FunctionList(fraCode);
    functions->setObjectName(QStringLiteral("functions"));
    // The status line is reparented into the code frame before the grid places it under the
    // editor.
    status->setParent(fraCode);
    codeGrid->addWidget(txtCode, 0, 0);
    codeGrid->addWidget(status, 1, 0);
    // The function list spans rows 0 and 1 of column 1, beside both the code editor and the status
    // line.
    codeGrid->addWidget(functions, 0, 1, 2, 1);
    codeGrid->setColumnStretch(0, 1);
    codeGrid->setRowStretch(0, 1);

    picSP->addWidget(fraQuestion);
    picSP->addWidget(fraCode);
    // Equal stretch factors share extra height evenly between the two frames when the pane grows.
    picSP->setStretchFactor(0, 1);
    picSP->setStretchFactor(1, 1);
    // The splitter limits; larger where the frame needs more to show all.
    fraQuestion->setMinimumHeight(qMax(MinTop, fraQuestion->minimumSizeHint().height()));
    // The rule above applied to the code frame: with a size hint of 95 the minimum is MinBottom's
    // 120, with a hint of 150 it is 150.
    fraCode->setMinimumHeight(qMax(MinBottom, fraCode->minimumSizeHint().height()));

    // The Tab chain runs text, picture path, folder button, code, the status line's new-values
    // button, then the function list.
    QWidget::setTabOrder(txtText, txtImage);
    QWidget::setTabOrder(txtImage, imgImage);
    QWidget::setTabOrder(imgImage, txtCode);
    QWidget::setTabOrder(txtCode, status->NewValuesButton());
    QWidget::setTabOrder(status->NewValuesButton(), functions->List());
}

} // namespace lumo
