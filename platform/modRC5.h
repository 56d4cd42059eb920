#pragma once

#include "platform/rc5/RichClient.h"
#include <QString>

namespace lumo {

// Binding of the support library from a folder (normally "RC5/" beside the
// program). Checks the folder and its three files, loads the loader module
// and obtains the constructor object through it. Failures throw LumoError
// with number LumoErrors::Binding and source "modRC5.gRC5_Init".
void gRC5_Init(const QString &folder, bool forceRegFree = true);

// The constructor object; null before binding.
rc5::cConstructor *gRC5_Constructor();

// Releases the constructor object and unloads the modules.
void gRC5_Term();

bool gRC5_IsBound();
QString gRC5_LibraryFolder();

// The constructor object, or an error 91 when the library is not bound.
rc5::cConstructor &RC5();

} // namespace lumo
