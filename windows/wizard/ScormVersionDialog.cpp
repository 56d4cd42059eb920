/*
 * Shows a modal choice between SCORM 1.2 and SCORM 2004 for a package export, with 1.2 preselected
 * and focused. Ask is the usual entry: it builds the dialog, runs it, and returns the checked
 * version, or nothing when the user cancels or closes it. The two radio buttons share one group
 * box, so checking one unchecks the other; Version and SetVersion rely on that.
 */
#include "windows/wizard/ScormVersionDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumo {

ScormVersionDialog::ScormVersionDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ScormVersionDialog"));
    setWindowTitle(QStringLiteral("Als SCORM-Paket exportieren"));
    setAccessibleName(QStringLiteral("Als SCORM-Paket exportieren"));

    auto *intro = new QLabel(QStringLiteral("Das Paket lässt sich in eine Lernplattform (etwa Moodle) laden; "
                                            "sie trägt das Ergebnis der Aufgabe in ihre Bewertungen ein."),
                             this);
    intro->setWordWrap(true);

    auto *group = new QGroupBox(QStringLiteral("SCORM-Version"), this);
    group->setAccessibleName(QStringLiteral("SCORM-Version"));
    // The "&" before the digit gives the button an Alt mnemonic; the accessible names repeat the
    // text without it, so screen readers do not read the ampersand.
    m_scorm12 = new QRadioButton(QStringLiteral("SCORM &1.2 (liest jede Lernplattform)"), group);
    m_scorm12->setObjectName(QStringLiteral("optScorm12"));
    m_scorm12->setAccessibleName(QStringLiteral("SCORM 1.2 (liest jede Lernplattform)"));
    m_scorm2004 = new QRadioButton(QStringLiteral("SCORM &2004 (4. Ausgabe)"), group);
    m_scorm2004->setObjectName(QStringLiteral("optScorm2004"));
    m_scorm2004->setAccessibleName(QStringLiteral("SCORM 2004 (4. Ausgabe)"));
    m_scorm12->setChecked(true);
    auto *options = new QVBoxLayout(group);
    options->addWidget(m_scorm12);
    options->addWidget(m_scorm2004);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // The OK button keeps its accept role and only changes its caption, so the accepted signal
    // below still ends the dialog with Accepted.
    ok->setText(QStringLiteral("Weiter…"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setAccessibleName(QStringLiteral("Weiter"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Abbrechen"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAccessibleName(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(group);
    layout->addWidget(buttons);
    m_scorm12->setFocus();
}

ScormVersion ScormVersionDialog::Version() const
{
    // Only the 2004 button is read: because the group allows one checked button, anything else
    // means 1.2.
    return m_scorm2004->isChecked() ? ScormVersion::Scorm2004 : ScormVersion::Scorm12;
}

void ScormVersionDialog::SetVersion(ScormVersion version)
{
    (version == ScormVersion::Scorm2004 ? m_scorm2004 : m_scorm12)->setChecked(true);
}

std::optional<ScormVersion> ScormVersionDialog::Ask(QWidget *parent)
{
    // The dialog lives on the stack and exec blocks, so the version is read before the dialog is
    // destroyed on return.
    ScormVersionDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Version();
}

} // namespace lumo
