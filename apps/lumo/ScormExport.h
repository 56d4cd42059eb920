#pragma once

#include <QStringList>

namespace lumo {

// lumo export --scorm: one package for a learning platform per document,
// into -o PAKET.zip (one document) or a folder (any number), else beside
// each document; on a terminal a progress line while several are made.
namespace ScormExport {

// The arguments ask for packages (--scorm, --scorm=VERSION).
bool Wanted(const QStringList &arguments);
int Run(const QStringList &arguments);

} // namespace ScormExport

} // namespace lumo
