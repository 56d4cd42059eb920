#pragma once

#include "services/ProgramIdentity.h"

#include <QString>

namespace lumo {

// The version the information page shows: major, minor and revision, where
// the revision is the third number of the project's version (1.0.7).
struct InfoVersion
{
    int Major = LUMO_VERSION_MAJOR;
    int Minor = LUMO_VERSION_MINOR;
    int Revision = LUMO_VERSION_PATCH;
};

// The information page of a program: name, version, folder, description,
// author and maker, and the external components with their licences.
class cInfo
{
public:
    using Version = InfoVersion;

    explicit cInfo(ProgramIdentity program, Version version = {});

    // The page as HTML text with CR LF line ends. Needs the support library
    // (text builder); errors pass on tagged " cInfo.ToHTML.".
    QString ToHtml() const;

private:
    ProgramIdentity m_program;
    Version m_version;
};

} // namespace lumo
