#pragma once

#include "export/ScormManifest.h"

#include <QDialog>

#include <optional>

class QRadioButton;

namespace lumo {

// Asks which SCORM version a package is made for: 1.2 (chosen at first,
// the one every learning platform imports) or 2004.
class ScormVersionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ScormVersionDialog(QWidget *parent = nullptr);

    ScormVersion Version() const;
    void SetVersion(ScormVersion version);

    // Shows the dialog; none when it was cancelled.
    static std::optional<ScormVersion> Ask(QWidget *parent);

private:
    QRadioButton *m_scorm12 = nullptr;
    QRadioButton *m_scorm2004 = nullptr;
};

} // namespace lumo
