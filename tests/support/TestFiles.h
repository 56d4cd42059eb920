#pragma once

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace lumo {

namespace TestFiles {
QByteArray read(const QString &path);
void write(const QString &path, const QByteArray &bytes);
// The bytes of a (tiny, not displayable) PNG file: the PNG signature and the tail.
QByteArray png(const QByteArray &tail);
// Compares text with a golden file; on a difference the failure message is a
// unified diff. With LUMO_UPDATE_GOLDEN=1 in the environment the golden file
// is rewritten instead.
::testing::AssertionResult matchesGolden(const QString &goldenPath, const QByteArray &actual);
}

} // namespace lumo
