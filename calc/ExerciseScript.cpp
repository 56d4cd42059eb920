#include "calc/ExerciseScript.h"

#include "platform/LumoError.h"
#include "calc/NumberParameter.h"
#include "calc/CodeMessage.h"
#include "calc/cCompiler.h"
#include "document/PictureNames.h"
#include "document/VariantRows.h"

#include <QRegularExpression>
#include <QUrl>

namespace lumo {

namespace {

// The language separates lines by CR LF. A lone CR or LF (a text pasted or
// stored by another program) would otherwise end up raw inside a script
// string, or join code lines, and break the page.
QString withCrLf(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            result += QLatin1String("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            result += QLatin1String("\r\n");
        } else {
            result += c;
        }
    }
    return result;
}

// A picture's name as an attribute value of the author's HTML: an
// address, so "%" and "#" are escaped, inside either quote.
QString attributeValue(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '%': out += QLatin1String("%25"); break;
        case '#': out += QLatin1String("%23"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

QString ExerciseScript::FollowPictureNames(const QString &text, const PictureNames &pictures, const QString &ownImage)
{
    if (pictures.Pictures().isEmpty() || !text.contains(u'='))
        return text;
    // An attribute that names a file: its value in double or single quotes
    // (a quote may be escaped by a backslash, as the compiler allows), or
    // bare.
    static const QRegularExpression attribute(
        QStringLiteral(R"((\b(?:src|href|background|poster|data)\s*=\s*)(?:(\\?)(["'])(.*?)\2\3|([^\s"'<>\\]+)))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    QRegularExpressionMatchIterator it = attribute.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const bool quoted = match.capturedStart(3) >= 0;
        const QString value = quoted ? match.captured(4) : match.captured(5);
        const PictureNames::Picture *picture = pictures.Referenced(value, ownImage);
        if (!picture) {
            // Written as an address: "&amp;" for "&", "%20" and the like.
            QString address = value;
            address.replace(QLatin1String("&amp;"), QLatin1String("&"));
            const QString decoded = QUrl::fromPercentEncoding(address.toUtf8());
            if (decoded != value)
                picture = pictures.Referenced(decoded, ownImage);
        }
        // Only a picture whose name beside the page is not its own file
        // name changes the text; every other text stays as written.
        if (!picture || picture->name == picture->fileName)
            continue;
        const QString name = attributeValue(picture->name);
        const QString quote = quoted ? match.captured(2) + match.captured(3)
            : name.contains(u' ')    ? QStringLiteral("\"")
                                     : QString();
        out += QStringView(text).mid(done, match.capturedStart(0) - done);
        out += match.captured(1) + quote + name + quote;
        done = match.capturedEnd(0);
    }
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}

void ExerciseScript::AddVariant(cCompiler &compiler, const Variant &variant)
{
    qint16 id = 0;
    try {
        id = NumberParameter::ToInt16(variant.number);
    } catch (const LumoError &error) {
        // The bare overflow would not say which of many variants it is.
        if (error.number() != LumoErrors::Overflow)
            throw;
        throw LumoError(LumoErrors::Overflow,
                        QStringLiteral("Überlauf: Die Nummer %1 der Variante %2 liegt nicht zwischen -32768 und 32767.")
                            .arg(variant.numberText, variant.guid));
    }
    compiler.addCode(id, withCrLf(variant.text), withCrLf(variant.code), variant.image);
}

QString ExerciseScript::ToHtml(const QList<Variant> &variants, bool PreviewMode)
{
    QStringList images;
    for (const Variant &variant : variants)
        images.append(variant.image);
    return ToHtml(variants, PreviewMode, PictureNames(images));
}

QString ExerciseScript::ToHtml(const QList<Variant> &variants, bool PreviewMode, const PictureNames &pictures)
{
    return withErrorTag(u" ucExercise.ToHtml.", [&] {
        cCompiler compiler(PreviewMode ? cCompiler::ScriptForm::Preview : cCompiler::ScriptForm::Export);
        for (Variant variant : variants) {
            variant.text = FollowPictureNames(variant.text, pictures, variant.image);
            AddVariant(compiler, variant);
        }
        return compiler.ToHtml();
    });
}

QString ExerciseScript::ToHtml(cModel &model, bool PreviewMode, const QString &VariantGuid)
{
    QList<Variant> variants;
    // The pictures of all variants, also for the shown one alone: its
    // picture has the same name as on the exported page.
    PictureNames pictures;
    withErrorTag(u" ucExercise.ToHtml.", [&] {
        if (!PreviewMode) {
            variants = VariantRows::ReadAll(model);
        } else if (const std::optional<Variant> shown = VariantRows::Read(model, VariantGuid)) {
            variants.append(*shown);
        }
        pictures = PictureNames::FromImageList(VariantRows::Images(model));
    });
    return ToHtml(variants, PreviewMode, pictures);
}

std::optional<ExerciseScript::Problem> ExerciseScript::FirstCompileProblem(cModel &model, const QString &OnlyGuid)
{
    // Variants compile independently of each other, so the first one that
    // fails alone is the one that stops the whole script.
    int position = 0;
    for (const Variant &variant : VariantRows::ReadAll(model)) {
        ++position;
        if (!OnlyGuid.isEmpty() && variant.guid != OnlyGuid)
            continue;
        cCompiler::LineMap map;
        try {
            cCompiler compiler(cCompiler::ScriptForm::Export);
            AddVariant(compiler, variant);
            compiler.ToHtml(map);
        } catch (const LumoError &error) {
            return Problem{position, variant.guid, CodeMessage::FromCompileError(error, map).Message};
        }
    }
    return std::nullopt;
}

QStringList ExerciseScript::ToImageList(cModel &model)
{
    return withErrorTag(u" ucExercise.ToImageList.", [&] { return VariantRows::Images(model); });
}

} // namespace lumo
