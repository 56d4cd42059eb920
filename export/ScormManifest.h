#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumo {

// The SCORM versions a package is made for: 1.2, which every learning
// platform imports, and 2004 (4th edition).
enum class ScormVersion { Scorm12, Scorm2004 };

// The manifest of a package for a learning platform (imsmanifest.xml): one
// organisation with one item, launched from one SCO resource that lists
// every file of the package.
namespace ScormManifest {

// "1.2" or "2004"; any other text gives none.
std::optional<ScormVersion> VersionNamed(const QString &name);
QString VersionName(ScormVersion version);

// The identifier all others start with: "LUMO-" and the GUID's letters,
// digits and hyphens in upper case, so that it is a valid XML name.
QString Identifier(const QString &guid);

// The schema files the manifest names in xsi:schemaLocation, with the ones
// they import: they lie at the package's root, beside the manifest.
QStringList SchemaFiles(ScormVersion version);
// A schema file's content (built into the program), empty for another name.
QByteArray SchemaFile(ScormVersion version, const QString &name);

// title: plain text (XML-escaped here); launch: the page the platform opens,
// also listed among files; files: the names inside the package, "/" between
// folders. CR LF line ends, UTF-8 once encoded.
QString Xml(ScormVersion version, const QString &guid, const QString &title, const QString &launch,
            const QStringList &files);

} // namespace ScormManifest

} // namespace lumo
