#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace lumo {

// Start-up shared by the fuzz targets: a QCoreApplication and the support
// library bound from the build's RC5/ folder, as the programs have them.
void FuzzInit(int *argc, char ***argv);

// A file path in a private temporary folder, the same for every input of
// the process; WriteFuzzFile replaces the file's content.
QString FuzzFilePath(const QString &name);
void WriteFuzzFile(const QString &path, const QByteArray &bytes);

inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace lumo
