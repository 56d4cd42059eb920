#include "QuestionRecord.h"

#include "LumoError.h"
#include "StoredValue.h"

#include <algorithm>
#include <limits>

namespace {

qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

}

namespace QuestionRecord {

qint32 BinaryToDecimal(QStringView Binary)
{
    return withErrorTag(u" ucQuestions.BinaryToDecimal.", [&] {
        qint64 result = 0;
        qint64 weight = 1;
        for (qsizetype i = Binary.size() - 1; i >= 0; --i) {
            const int digit = Binary.at(i).digitValue();
            if (digit < 0 || Binary.at(i).unicode() > 0x7F)
                throw LumoError::runtime(LumoErrors::InvalidArgument);
            // A weight beyond 32 bits only matters for a digit other than 0.
            if (digit != 0 && weight > std::numeric_limits<qint32>::max())
                throw LumoError::runtime(LumoErrors::Overflow);
            result += digit * weight;
            if (result > std::numeric_limits<qint32>::max())
                throw LumoError::runtime(LumoErrors::Overflow);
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
    const qsizetype at = lastSeparator(Path);
    return at > 0 ? Path.left(at + 1) : QString();
}

}
