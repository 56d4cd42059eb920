#include "quiz/QuestionImport.h"

#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/TextHelpers.h"
#include "platform/Windows1252.h"
#include "quiz/AikenFormat.h"
#include "quiz/GiftFormat.h"
#include "quiz/QuestionRecord.h"
#include "quiz/QuestionTable.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace lumo {

namespace QuestionImport {

namespace {

bool everyLineHolds(const QString &text, QChar c)
{
    bool any = false;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        if (!line.contains(c))
            return false;
        any = true;
    }
    return any;
}

bool hasAnswerBraces(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == QLatin1Char('{'))
            return true;
    }
    return false;
}

// Why a draft cannot become a question row; empty when it can.
QString fault(const QuestionDraft &draft)
{
    if (!draft.skipReason.isEmpty())
        return draft.skipReason;
    if (draft.text.trimmed().isEmpty())
        return QStringLiteral("Der Frage fehlt der Text.");
    if (draft.responses.isEmpty())
        return draft.kind == QuestionKind::MultipleChoice ? QStringLiteral("Die Frage hat keine Antworten.")
                                                          : QStringLiteral("Keine akzeptierte Antwort.");
    if (draft.kind == QuestionKind::Matching && draft.right.count(true) < 2)
        return QStringLiteral("Eine Zuordnung braucht mindestens zwei Paare.");
    if (draft.responses.size() > Question::ResponseSlots)
        return QStringLiteral("Die Frage hat %1 Antworten; LumoQuiz nimmt höchstens %2.")
            .arg(draft.responses.size())
            .arg(Question::ResponseSlots);
    if (QuestionRecord::StoredText(draft.text).size() > cModel::MaxLengthQuestion)
        return QStringLiteral("Der Fragetext ist länger als %1 Zeichen.").arg(cModel::MaxLengthQuestion);
    if (draft.image.size() > cModel::MaxLengthQuestion || draft.imageAlt.size() > cModel::MaxLengthQuestion)
        return QStringLiteral("Der Name oder die Beschreibung des Bildes ist länger als %1 Zeichen.")
            .arg(cModel::MaxLengthQuestion);
    for (qsizetype i = 0; i < draft.responses.size(); ++i) {
        if (draft.responses.at(i).size() > cModel::MaxLengthResponse)
            return QStringLiteral("Antwort %1 ist länger als %2 Zeichen.").arg(i + 1).arg(cModel::MaxLengthResponse);
    }
    return {};
}

// Control characters other than line ends come from damaged files or
// binary cells; no page could show them, and a question bank would lose
// them. A tab inside a text is a space on the page.
QString withoutControls(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t')
            result.append(u' ');
        else if ((u >= 0x20 && u != 0x7F) || u == u'\n' || u == u'\r')
            result.append(c);
    }
    return result;
}

// Blanks once each within a line (the no-break spaces an author put on
// purpose stay) and no space of any kind at its ends.
QString oneBlank(const QString &line)
{
    static const QRegularExpression run(QStringLiteral(" {2,}"));
    QString result = line;
    result.replace(run, QStringLiteral(" "));
    return result.trimmed();
}

// Runs of blanks say nothing on a page, which shows them as one; they are
// written as one so that the text a question bank gets back is the same.
QString oneBlankEach(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = oneBlank(line);
    // So are several blank lines in a row: one stands for them.
    return lines.join(u'\n').replace(QRegularExpression(QStringLiteral("\n{3,}")), QStringLiteral("\n\n"));
}

QuestionDraft cleaned(QuestionDraft draft)
{
    draft.text = oneBlankEach(withoutControls(draft.text).remove(u'\r'));
    // Blanks around a response or a picture's name are no part of it.
    draft.image = withoutControls(draft.image).trimmed();
    draft.imageAlt = withoutControls(draft.imageAlt).trimmed();
    // An empty response would end the ones the page shows; it is left out
    // with its tick.
    QStringList responses;
    QList<bool> right;
    for (qsizetype i = 0; i < draft.responses.size(); ++i) {
        const QString response = oneBlank(withoutControls(draft.responses.at(i)).remove(u'\r').replace(u'\n', u' '));
        if (response.isEmpty())
            continue;
        responses.append(response);
        right.append(draft.right.value(i));
    }
    draft.responses = responses;
    draft.right = right;
    return draft;
}

Question questionOf(const QuestionDraft &draft)
{
    Question question;
    question.question = QuestionRecord::StoredText(draft.text.trimmed());
    question.image = draft.image;
    question.imageAlt = draft.imageAlt;
    question.kind = draft.kind;
    question.caseSensitive = draft.caseSensitive;
    question.storedKind = question.KindValue();
    for (qsizetype i = 0; i < draft.responses.size(); ++i) {
        question.responses[i] = draft.responses.at(i);
        question.correct[i] = draft.right.value(i);
    }
    question.responseCount = int(draft.responses.size());
    question.storedResponseCount = question.responseCount;
    return question;
}

} // namespace

std::optional<Format> FormatNamed(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("gift"))
        return Format::Gift;
    if (key == QLatin1String("aiken"))
        return Format::Aiken;
    if (key == QLatin1String("table") || key == QLatin1String("tabelle"))
        return Format::Table;
    return std::nullopt;
}

QString FormatCaption(Format format)
{
    switch (format) {
    case Format::Gift: return QStringLiteral("GIFT");
    case Format::Aiken: return QStringLiteral("Aiken");
    case Format::Table: return QStringLiteral("Tabelle");
    }
    return {};
}

QString DecodeBytes(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(view);
}

std::optional<Format> Detect(const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (AikenFormat::Looks(normal))
        return Format::Aiken;
    if (everyLineHolds(normal, QLatin1Char('\t')))
        return Format::Table;
    if (hasAnswerBraces(normal))
        return Format::Gift;
    if (everyLineHolds(normal, QLatin1Char(';')))
        return Format::Table;
    return std::nullopt;
}

Result Read(const QString &text, std::optional<Format> format)
{
    return withErrorTag(u" QuestionImport.Read.", [&] {
        Result result;
        if (!format)
            format = Detect(text);
        if (!format)
            throw LumoError(LumoErrors::BadFileFormat,
                            QStringLiteral("Der Text enthält keine Fragen in einem bekannten Format (GIFT, Aiken "
                                           "oder eine Tabelle mit Tabulator oder Semikolon)."));
        result.format = *format;
        QList<QuestionDraft> drafts;
        switch (*format) {
        case Format::Gift: drafts = GiftFormat::Read(text); break;
        case Format::Aiken: drafts = AikenFormat::Read(text); break;
        case Format::Table: drafts = QuestionTable::Read(text); break;
        }
        for (const QuestionDraft &read : std::as_const(drafts)) {
            const QuestionDraft draft = cleaned(read);
            const QString why = fault(draft);
            if (why.isEmpty()) {
                result.questions.append(questionOf(draft));
                result.lines.append(draft.line);
            } else {
                result.skipped.append({draft.line, why});
            }
        }
        return result;
    });
}

QStringList Append(cModel &model, const QList<Question> &questions)
{
    return withErrorTag(u" QuestionImport.Append.", [&] { return QuestionRows::Append(model, questions); });
}

QString CountText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 Frage") : QStringLiteral("%1 Fragen").arg(count);
}

QString FirstWords(const QString &text, int maxLength)
{
    return TextHelpers::FirstWords(QuestionRecord::ShownText(text), maxLength);
}

QString SkippedText(const Skipped &skipped)
{
    return QStringLiteral("Zeile %1: %2").arg(skipped.line).arg(skipped.reason);
}

} // namespace QuestionImport

} // namespace lumo
