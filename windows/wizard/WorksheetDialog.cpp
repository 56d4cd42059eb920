/*
 * Collects the worksheet options in a modal dialog. With copies of 1 or more it shows the number
 * of sheets, lines of working space and a seed with a button that draws a new one; with copies
 * below 1 only the answer-key checkbox appears. Options fills the fields that are not shown with
 * fixed defaults: 1 copy, seed 0 and no space. The OK button is disabled while the seed text does
 * not parse.
 */
#include "windows/wizard/WorksheetDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace lumo {

WorksheetDialog::WorksheetDialog(QWidget *parent, int copies, quint32 seed)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WorksheetDialog"));
    setWindowTitle(QStringLiteral("Arbeitsblatt als PDF"));
    auto *form = new QFormLayout;

    if (copies >= 1) {
        m_copies = new QSpinBox(this);
        m_copies->setObjectName(QStringLiteral("spnCopies"));
        m_copies->setRange(Worksheet::MinCopies, Worksheet::MaxCopies);
        // A suggested count outside the spin box range is clamped to it instead of being rejected,
        // so a large default shows as MaxCopies.
        m_copies->setValue(std::clamp(copies, Worksheet::MinCopies, Worksheet::MaxCopies));
        m_copies->setAccessibleName(QStringLiteral("Anzahl"));
        m_copies->setToolTip(QStringLiteral("Jedes Blatt zeigt eine Variante mit neu gezogenen Werten."));
        auto *label = new QLabel(QStringLiteral("&Anzahl:"), this);
        label->setBuddy(m_copies);
        form->addRow(label, m_copies);

        m_space = new QSpinBox(this);
        m_space->setObjectName(QStringLiteral("spnSpace"));
        m_space->setRange(0, Worksheet::MaxSpace);
        m_space->setValue(Worksheet::DefaultSpace);
        m_space->setSuffix(QStringLiteral(" Zeilen"));
        m_space->setAccessibleName(QStringLiteral("Platz zum Rechnen"));
        m_space->setToolTip(QStringLiteral("Linien unter jeder Aufgabe für Nebenrechnungen; 0: keine."));
        auto *spaceLabel = new QLabel(QStringLiteral("&Platz zum Rechnen:"), this);
        spaceLabel->setBuddy(m_space);
        form->addRow(spaceLabel, m_space);
    }

    m_key = new QCheckBox(QStringLiteral("&Lösungsblatt anhängen"), this);
    m_key->setObjectName(QStringLiteral("chkKey"));
    m_key->setChecked(true);
    m_key->setAccessibleName(QStringLiteral("Lösungsblatt anhängen"));
    form->addRow(m_key);

    if (copies >= 1) {
        m_seed = new QLineEdit(QString::number(seed), this);
        m_seed->setObjectName(QStringLiteral("txtSeed"));
        m_seed->setAccessibleName(QStringLiteral("Startwert"));
        m_seed->setToolTip(QStringLiteral("Mit demselben Startwert entstehen dieselben Blätter."));
        // The validator lets through surrounding blanks and up to ten digits, including nothing;
        // whether the number is a usable seed is left to ParseSeed in seedEdited.
        m_seed->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*\\d{0,10}\\s*")), m_seed));
        m_newSeed = new QPushButton(QStringLiteral("&Neu"), this);
        m_newSeed->setObjectName(QStringLiteral("cmdNewSeed"));
        m_newSeed->setToolTip(QStringLiteral("Neuen Startwert ziehen"));
        m_newSeed->setAccessibleName(QStringLiteral("Neuen Startwert ziehen"));
        // Without auto-default, focus on "Neu" does not take over Enter, which stays with the
        // default "Erstellen" button.
        m_newSeed->setAutoDefault(false);
        connect(m_newSeed, &QPushButton::clicked, this, [this] {
            // setText fires textChanged, so seedEdited runs and re-enables OK for the freshly
            // drawn seed.
            m_seed->setText(QString::number(Worksheet::NewSeed()));
            m_seed->setFocus();
        });
        auto *row = new QHBoxLayout;
        row->addWidget(m_seed, 1);
        row->addWidget(m_newSeed);
        auto *label = new QLabel(QStringLiteral("&Startwert:"), this);
        label->setBuddy(m_seed);
        form->addRow(label, row);
        // Connected after the first text is set, so OK starts enabled without checking the initial
        // seed.
        connect(m_seed, &QLineEdit::textChanged, this, &WorksheetDialog::seedEdited);
    }

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&Erstellen…"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setAccessibleName(QStringLiteral("Erstellen"));
    m_ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAccessibleName(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Room for the title in the window's frame.
    setMinimumWidth(340);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Focus goes to the first field shown: the copies box for Calc, otherwise the checkbox.
    if (m_copies)
        m_copies->setFocus();
    else
        m_key->setFocus();
}

void WorksheetDialog::seedEdited()
{
    // Only reached when the seed field exists, since the signal is connected only then.
    m_ok->setEnabled(Worksheet::ParseSeed(m_seed->text()).has_value());
}

Worksheet::Options WorksheetDialog::Options() const
{
    Worksheet::Options options;
    options.copies = m_copies ? m_copies->value() : 1;
    options.key = m_key->isChecked();
    // A seed that fails to parse gives 0; OK is disabled in that state, so this only matters when
    // Options is called without accepting.
    options.seed = m_seed ? Worksheet::ParseSeed(m_seed->text()).value_or(0) : 0;
    options.space = m_space ? m_space->value() : 0;
    return options;
}

} // namespace lumo
