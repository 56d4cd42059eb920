#pragma once

#include "worksheet/Worksheet.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lumo {

// Asks how a worksheet is made: the number of copies and the lines of room to
// work under each task (LumoCalc only), whether
// the answer key is appended, and the seed, shown and editable, with a button
// that draws a new one. OK stays disabled while the seed is no valid number.
class WorksheetDialog : public QDialog
{
    Q_OBJECT
public:
    // copies < 1: a quiz sheet, without the number of copies and the seed
    // (its questions are drawn by nobody).
    WorksheetDialog(QWidget *parent, int copies, quint32 seed);

    Worksheet::Options Options() const;

    QSpinBox *CopiesBox() const { return m_copies; }
    QSpinBox *SpaceBox() const { return m_space; }
    QCheckBox *KeyBox() const { return m_key; }
    QLineEdit *SeedField() const { return m_seed; }
    QPushButton *NewSeedButton() const { return m_newSeed; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void seedEdited();

    QSpinBox *m_copies = nullptr;
    QSpinBox *m_space = nullptr;
    QCheckBox *m_key = nullptr;
    QLineEdit *m_seed = nullptr;
    QPushButton *m_newSeed = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace lumo
