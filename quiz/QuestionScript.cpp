#include "quiz/QuestionScript.h"

#include "document/EncodeHtml.h"
#include "platform/LumoError.h"
#include "document/ImageList.h"
#include "quiz/QuestionRecord.h"
#include "document/StoredValue.h"
#include "document/cModel.h"
#include "platform/modRC5.h"

namespace lumo {

namespace {

constexpr int MaxResponses = 10;

const QString CRLF = QStringLiteral("\r\n");

// A text inside one of the script's double-quoted string literals. The
// export form is all numeric references already. The preview form keeps
// backslashes and single line ends, which would change or end the literal,
// so they become references too; the page shows them the same.
QString literalText(const QString &text, int mode)
{
    QString out = EncodeHtml(text, mode);
    if (mode == EncodeHtmlEntities) {
        out.replace(QLatin1Char('\\'), QLatin1String("&#92;"));
        out.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
        out.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
        out.replace(QChar(0x2028), QLatin1String("&#8232;"));
        out.replace(QChar(0x2029), QLatin1String("&#8233;"));
    }
    return out;
}

bool isEmptyText(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

// The number of responses as decimal digits, whatever the cell holds.
QString wholeNumber(const QVariant &value)
{
    bool ok = false;
    qlonglong n = value.toLongLong(&ok);
    if (!ok) {
        const double d = value.toDouble(&ok);
        n = ok ? qlonglong(d) : 0;
    }
    return QString::number(n);
}

// Documents from before the pictures' descriptions have no such column;
// their pictures keep the page's own "picture to question N".
bool hasField(const rc5::cRecordset &rs, const QString &name)
{
    for (int i = 0; i < rs.FieldCount(); ++i) {
        if (rs.FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString QuestionScript::TrialPiece(const QString &flags)
{
    return QString::number(QuestionRecord::BinaryToDecimal(flags), 8);
}

QString QuestionScript::ImageSource(const QString &storedPath, bool PreviewMode)
{
    QString name = QuestionRecord::GetFileTitle(storedPath);
    if (PreviewMode)
        name.prepend(QString::fromUtf16(PreviewImagePrefix));
    // The name stands in a string literal and is used as a relative address;
    // the few characters that would end the literal or cut the address are
    // escaped, every ordinary file name passes unchanged.
    QString out;
    out.reserve(name.size());
    for (const QChar c : std::as_const(name)) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '<': out += QLatin1String("\\x3C"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        case '%': out += QLatin1String("%25"); break;
        case '#': out += QLatin1String("%23"); break;
        case '?': out += QLatin1String("%3F"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString QuestionScript::ToHtml(cModel &model, bool PreviewMode)
{
    return withErrorTag(u" ucQuestions.ToHTML.", [&] {
        const int mode = PreviewMode ? EncodeHtmlEntities : EncodeHtmlNumeric;
        auto rs = model.GetRecordset(QStringLiteral("SELECT * FROM body ORDER BY bodyId"), true);
        auto sb = RC5().StringBuilder();
        QString trial;
        QString flags;
        const QString altField = QStringLiteral("bodyImageAlt");
        const bool withAlt = hasField(*rs, altField);

        if (rs->RecordCount() > 0)
            rs->MoveFirst();
        sb->AppendNL(u"function showExercise() {", CRLF);
        sb->Append(u"var q;");
        while (rs->RecordCount() > 0 && !rs->EOF_()) {
            sb->Append(u"q=new lumo.mcq.Question(\"");
            sb->Append(literalText(rs->Value(QStringLiteral("bodyQuestion")).toString(), mode));
            sb->Append(u"\",");
            sb->Append(wholeNumber(rs->Value(QStringLiteral("bodyResponses"))));
            sb->Append(u");");

            const QVariant image = rs->Value(QStringLiteral("bodyImage"));
            if (!isEmptyText(image)) {
                sb->Append(u"q.image=\"");
                sb->Append(ImageSource(image.toString(), PreviewMode));
                sb->Append(u"\";");
                const QString alt = withAlt ? rs->Value(altField).toString().trimmed() : QString();
                if (!alt.isEmpty()) {
                    sb->Append(u"q.alt=\"");
                    sb->Append(literalText(alt, mode));
                    sb->Append(u"\";");
                }
            }

            for (int n = 1; n <= MaxResponses; ++n) {
                const QVariant response = rs->Value(QStringLiteral("bodyResponse") + QString::number(n));
                if (isEmptyText(response))
                    break;
                sb->Append(u"q.addResponse(\"");
                sb->Append(literalText(response.toString(), mode));
                sb->Append(u"\");");
                flags += StoredValue::IsTrue(rs->Value(QStringLiteral("bodyGuelty") + QString::number(n))) ? QLatin1Char('1')
                                                                                                   : QLatin1Char('0');
            }

            trial += TrialPiece(flags);
            trial += QLatin1Char('8');
            flags.clear();
            sb->Append(u"lumo.mcq.addPage(q);");
            rs->MoveNext();
        }

        if (trial.size() > 1) {
            trial.chop(1);
            sb->Append(u"lumo.mcq.setTrial(\"");
            sb->Append(trial);
            sb->Append(u"\");");
        }
        sb->Append(u"lumo.mcq.moveFirst();}");
        sb->AppendNL(u"function showSolution() {var res=lumo.mcq.checkResult();lumo.setResult(res);}", CRLF);
        return sb->ToString();
    });
}

QStringList QuestionScript::ToImageList(cModel &model)
{
    return withErrorTag(u" ucQuestions.ToImageList.", [&] {
        return ImageList::Read(model, QStringLiteral("SELECT bodyImage FROM body ORDER BY bodyId"),
                               QStringLiteral("bodyImage"));
    });
}

} // namespace lumo
