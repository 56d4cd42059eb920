/*
 * Builds the two KindTraits objects, one per document kind, and finds them by kind or by file
 * extension. Both objects and the page builders they refer to are function-local statics inside
 * For, made on first use and kept until the process ends. The builders are declared first, so each
 * is constructed before the traits that hold a reference to it. The remaining methods answer only
 * from the stored facts.
 */
#include "export/KindTraits.h"

#include "document/VariantRows.h"
#include "export/CalcPageBuilder.h"
#include "export/QuizPageBuilder.h"

#include <QFileInfo>

namespace lumo {

KindTraits::KindTraits(Facts facts)
    : m_facts(std::move(facts))
{
}

const KindTraits &KindTraits::For(DocumentKind kind)
{
    // Function-local statics are initialised once, on the first call, and C++ makes that first
    // initialisation thread-safe.
    static const CalcPageBuilder calcBuilder;
    static const QuizPageBuilder quizBuilder;
    static const KindTraits calc({
        .kind = DocumentKind::Calc,
        .title = QStringLiteral("LumoCalc"),
        .name = QStringLiteral("Calc"),
        .extension = QStringLiteral(".lumocalc"),
        .builder = calcBuilder,
        .variants = true,
        .drawsValues = true,
        .picturesByFileName = true,
        .checksExercises = true,
        .questionBank = false,
        .pictureCopyReason = false,
        .exportUsage = {},
        .scriptUsage = {},
        .checkUsage = {},
    });
    // The quiz's pages take no variant, its script no preview: its usage
    // lines say so.
    static const KindTraits quiz({
        .kind = DocumentKind::Quiz,
        .title = QStringLiteral("LumoQuiz"),
        .name = QStringLiteral("Quiz"),
        .extension = QStringLiteral(".lumoquiz"),
        .builder = quizBuilder,
        .variants = false,
        .drawsValues = false,
        .picturesByFileName = false,
        .checksExercises = false,
        .questionBank = true,
        .pictureCopyReason = true,
        .exportUsage = QStringLiteral("export DOKUMENT.lumoquiz [-o SEITE] [--preview] [--force]"),
        .scriptUsage = QStringLiteral("script DOKUMENT.lumoquiz"),
        .checkUsage = QStringLiteral("check DOKUMENT.lumoquiz"),
    });
    // Only Quiz is tested: any other kind value gets the calc traits.
    return kind == DocumentKind::Quiz ? quiz : calc;
}

const KindTraits *KindTraits::ForPath(const QString &documentPath)
{
    // QFileInfo::suffix is the text after the last dot, so "Test.Backup.LUMOQUIZ" gives
    // ".LUMOQUIZ" and matches ".lumoquiz" here. A name without a dot gives "." alone, which
    // matches neither kind and yields nullptr.
    const QString suffix = u'.' + QFileInfo(documentPath).suffix();
    for (DocumentKind kind : {DocumentKind::Calc, DocumentKind::Quiz}) {
        const KindTraits &traits = For(kind);
        if (suffix.compare(traits.Extension(), Qt::CaseInsensitive) == 0)
            return &traits;
    }
    return nullptr;
}

QStringList KindTraits::VariantGuids(cModel &model) const
{
    // Kinds without variants return an empty list without reading the store at all.
    return m_facts.variants ? VariantRows::Guids(model) : QStringList();
}

const QString &KindTraits::ToolUsage(const QString &verb) const
{
    // The method returns a reference, so an unknown verb needs a result that outlives the call.
    // Calc's usage fields are empty as well, so for calc every verb yields an empty string.
    static const QString none;
    if (verb == QLatin1String("export"))
        return m_facts.exportUsage;
    if (verb == QLatin1String("script"))
        return m_facts.scriptUsage;
    if (verb == QLatin1String("check"))
        return m_facts.checkUsage;
    return none;
}

} // namespace lumo
