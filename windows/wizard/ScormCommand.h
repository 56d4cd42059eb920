#pragma once

#include "export/ScormManifest.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace lumo {

class fMain;

// "Als SCORM-Paket exportieren…" of the wizards: the version, the package's
// name, the package written atomically and a closing message. The window
// has its editors save before. Shows its own questions and errors and never
// throws.
class ScormCommand
{
public:
    explicit ScormCommand(fMain &window);

    // Asks the version; the dialog by default, tests answer it themselves.
    using VersionQuestion = std::function<std::optional<ScormVersion>(QWidget *parent)>;
    void SetVersionQuestion(VersionQuestion question);

    // The package written, or nothing when cancelled or failed.
    QString Run();

private:
    fMain &m_window;
    VersionQuestion m_askVersion;
};

} // namespace lumo
