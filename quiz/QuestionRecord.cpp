/*
 * Helpers for one question row: column names of the document's table, the conversion between the
 * editor's LF line ends and the stored CR LF ones, the resolution of picture paths against the
 * document's folder, and the title and caption texts. BinaryToDecimal reads flag texts of binary
 * digits, and GetFileTitle and GetFilePath split stored paths. The functions share no state and
 * can be called in any order.
 */
#include "quiz/QuestionRecord.h"

#include "platform/LumoError.h"
#include "document/StoredValue.h"
#include "platform/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace lumo {

namespace QuestionRecord {

qint32 BinaryToDecimal(QStringView Binary)
{
    // Digits are read from the right, and each one doubles the weight. Example: "1011" gives 1·1 +
    // 1·2 + 0·4 + 1·8 = 11.
    return withErrorTag(u" QuestionRecord.BinaryToDecimal.", [&] {
        qint64 result = 0;
        qint64 weight = 1;
        for (qsizetype i = Binary.size() - 1; i >= 0; --i) {
            const int digit = Binary.at(i).digitValue();
            // digitValue also accepts digits from other scripts, so anything above ASCII is
            // refused as well.
            if (digit < 0 || Binary.at(i).unicode() > 0x7F)
                throw LumoError::runtime(LumoErrors::InvalidArgument);
            // A weight beyond 32 bits only matters for a digit other than 0.
            if (digit != 0 && weight > std::numeric_limits<qint32>::max())
                throw LumoError::runtime(LumoErrors::Overflow);
            result += digit * weight;
            if (result > std::numeric_limits<qint32>::max())
                throw LumoError::runtime(LumoErrors::Overflow);
            // The weight stops growing once it passes 32 bits, so a long run of leading zeros
            // neither overflows it nor fails.
            if (weight <= std::numeric_limits<qint32>::max())
                weight *= 2;
        }
        return qint32(result);
    });
}

QString GetFileTitle(const QString &Path)
{
    return StoredValue::FileName(Path);
}

QString GetFilePath(const QString &Path)
{
    const qsizetype at = TextHelpers::LastPathSeparator(Path);
    // A separator at index 0 yields empty, so "\x.png" has no folder. "a\b.png" gives "a\".
    return at > 0 ? Path.left(at + 1) : QString();
}

QString ResponseColumn(int slot)
{
    return QStringLiteral("bodyResponse") + QString::number(slot + 1);
}

QString FlagColumn(int slot)
{
    return QStringLiteral("bodyGuelty") + QString::number(slot + 1);
}

QString ImageAltColumn()
{
    return QStringLiteral("bodyImageAlt");
}

QString ShownText(const QString &stored)
{
    QString text = stored;
    // CR LF must become LF before a lone CR does, or each CR LF would turn into two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString StoredText(const QString &shown)
{
    // Normalizing first keeps an existing CR LF from becoming CR CR LF.
    QString text = ShownText(shown);
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

int ClampResponseCount(int count)
{
    // std::clamp needs MinResponses not above ResponseSlots.
    return std::clamp(count, MinResponses, ResponseSlots);
}

QString PictureFile(const QString &path, const QString &documentFolder)
{
    QString file = path.trimmed();
    if (file.isEmpty())
        return {};
    // Backslashes become slashes first, so that QFileInfo judges "sub\p.png" as relative.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(file).isRelative() && !documentFolder.isEmpty())
        file = QDir(documentFolder).filePath(file);
    return file;
}

QString Title(const QString &shownText, int number)
{
    constexpr int TitleLength = 40;
    QString title = shownText.section(QLatin1Char('\n'), 0, 0).simplified();
    if (title.size() > TitleLength) {
        // lastIndexOf searches backward from index 40. A space past index 20 ends the title before
        // it; otherwise the title is cut hard at 40 characters.
        const qsizetype cut = title.lastIndexOf(QLatin1Char(' '), TitleLength);
        title = title.left(cut > TitleLength / 2 ? cut : TitleLength) + QChar(0x2026);
    }
    return title.isEmpty() ? QStringLiteral("Frage %1").arg(number) : title;
}

QString PositionCaption(int position, int count)
{
    return QStringLiteral("Frage ") + QString::number(position) + QStringLiteral(" von ") + QString::number(count);
}

QString EmptyCaption()
{
    return QStringLiteral("Fügen Sie einen neue Frage ein (+)");
}

}

} // namespace lumo
