#include "quiz/QuestionImport.h"

#include "document/QuestionRows.h"
#include "document/cModel.h"
#include "platform/TextHelpers.h"
#include "quiz/AikenFormat.h"
#include "quiz/GiftFormat.h"
#include "quiz/QuestionPictures.h"
#include "quiz/QuestionRecord.h"
#include "quiz/QuestionSource.h"
#include "quiz/QuestionTable.h"

#include <QFileInfo>

#include <algorithm>

#include <QRegularExpression>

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

// Whether `test` holds for a line of the text (ended by LF, CR or both).
template<typename Test>
bool anyLine(QStringView text, Test test)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\n' && text.at(i) != u'\r')
            continue;
        if (test(text.mid(start, i - start)))
            return true;
        start = i + 1;
    }
    return false;
}

bool isGiftComment(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.startsWith(u"//") || trimmed.startsWith(u"$CATEGORY:");
}

// Whether a GIFT text has one of the braces outside its comment and
// category lines: without them it holds no question.
bool hasBraces(const QString &text, QStringView braces)
{
    return anyLine(text, [braces](QStringView line) {
        if (isGiftComment(line))
            return false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line.at(i) == u'\\')
                ++i;
            else if (braces.contains(line.at(i)))
                return true;
        }
        return false;
    });
}

// Whether a text without questions is GIFT all the same: categories,
// comments and titled descriptions.
bool looksLikeGift(const QString &text)
{
    return anyLine(text, [](QStringView line) { return isGiftComment(line) || line.trimmed().startsWith(u"::"); });
}

LumoError noQuestions(bool blank)
{
    return LumoError(LumoErrors::BadFileFormat,
                     blank
                         ? QStringLiteral("Der Text enthält keine Fragen.")
                         : QStringLiteral("Der Text enthält keine Fragen, nur Kategorien, Kommentare oder "
                                          "Beschreibungen ohne Antworten in „{ }“."));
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
    for (const HtmlText::Picture &picture : draft.pictures) {
        if (picture.alt.size() > cModel::MaxLengthQuestion)
            return QStringLiteral("Die Beschreibung des Bildes ist länger als %1 Zeichen.").arg(cModel::MaxLengthQuestion);
    }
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
QString oneBlank(QStringView line)
{
    QString result;
    result.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u' ' && i + 1 < line.size() && line.at(i + 1) == u' ')
            continue;
        result += line.at(i);
    }
    return result.trimmed();
}

// Runs of blanks say nothing on a page, which shows them as one; they are
// written as one so that the text a question bank gets back is the same.
QString oneBlankEach(const QString &text)
{
    QString joined;
    joined.reserve(text.size());
    bool first = true;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!first)
            joined += u'\n';
        first = false;
        joined += oneBlank(line);
    }
    // So are several blank lines in a row: one stands for them.
    QString result;
    result.reserve(joined.size());
    int breaks = 0;
    for (const QChar c : std::as_const(joined)) {
        breaks = c == u'\n' ? breaks + 1 : 0;
        if (breaks <= 2)
            result += c;
    }
    return result;
}

QuestionDraft cleaned(QuestionDraft draft)
{
    draft.text = oneBlankEach(withoutControls(draft.text).remove(u'\r'));
    // Blanks around a response or a picture's name are no part of it.
    for (HtmlText::Picture &picture : draft.pictures) {
        picture.source = withoutControls(picture.source).trimmed();
        picture.alt = withoutControls(picture.alt).trimmed();
    }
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

// The question of a draft with the first picture it may take; the pictures
// not taken are named among the notes.
Question questionOf(const QuestionDraft &draft, const QString &folder, QList<Skipped> &notes)
{
    Question question;
    question.question = QuestionRecord::StoredText(draft.text.trimmed());
    for (const HtmlText::Picture &picture : draft.pictures) {
        if (!question.image.isEmpty()) {
            notes.append({draft.line, QuestionPictures::SecondPicture(picture.source)});
            continue;
        }
        const QuestionPictures::Taken taken = QuestionPictures::Take(picture.source, folder);
        if (taken.path.isEmpty()) {
            if (!taken.refusal.isEmpty())
                notes.append({draft.line, taken.refusal});
            continue;
        }
        question.image = taken.path;
        question.imageAlt = picture.alt;
    }
    for (const QuestionDraft::AnswerPicture &picture : draft.answerPictures)
        notes.append({picture.line, QuestionPictures::InAnswer(picture.source)});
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
    return QuestionSource::Decode(bytes).text;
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
    if (hasBraces(normal, u"{"))
        return Format::Gift;
    if (everyLineHolds(normal, QLatin1Char(';')))
        return Format::Table;
    return std::nullopt;
}

Result Read(const QString &text, std::optional<Format> format, const QString &folder, Progress *progress)
{
    return withErrorTag(u" QuestionImport.Read.", [&] {
        Result result;
        const bool blank = QStringView(text).trimmed().isEmpty();
        if (!format)
            format = Detect(text);
        // A bank of categories and descriptions alone is no text of an
        // unknown format: it holds no question.
        if (blank || (!format && looksLikeGift(text)) || (format == Format::Gift && !hasBraces(text, u"{}")))
            throw noQuestions(blank);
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
        auto report = [&](qsizetype done) {
            if (progress)
                progress->percent = int(40 + 60 * done / std::max<qsizetype>(1, drafts.size()));
        };
        report(0);
        result.questions.reserve(drafts.size());
        result.lines.reserve(drafts.size());
        for (qsizetype i = 0; i < drafts.size(); ++i) {
            if (progress && i % 512 == 0) {
                if (progress->cancelled) {
                    result.cancelled = true;
                    return result;
                }
                report(i);
            }
            // Each draft goes as its question comes: the memory of a large
            // file is held once, not twice.
            const QuestionDraft draft = cleaned(std::move(drafts[i]));
            const QString why = fault(draft);
            if (why.isEmpty()) {
                result.questions.append(questionOf(draft, folder, result.notes));
                result.lines.append(draft.line);
                if (draft.partialCreditDropped)
                    result.notes.append({draft.line, QStringLiteral("Teilpunkte werden nicht übernommen."),
                                         int(result.questions.size())});
            } else {
                result.skipped.append({draft.line, why});
            }
        }
        report(drafts.size());
        return result;
    });
}

Result ReadBytes(const QByteArray &bytes, std::optional<Format> format, const QString &folder, Progress *progress)
{
    const QuestionSource::Decoded decoded = QuestionSource::Decode(bytes);
    if (progress)
        progress->percent = 10;
    Result result = Read(decoded.text, format, folder, progress);
    if (decoded.damagedLines.isEmpty())
        return result;
    // The damaged lines first where they share a line with a picture's note.
    QList<Skipped> notes;
    notes.reserve(decoded.damagedLines.size() + result.notes.size());
    const QString damage = QuestionSource::DamageReason(decoded.encoding);
    for (const int line : decoded.damagedLines)
        notes.append({line, damage});
    notes.append(result.notes);
    std::stable_sort(notes.begin(), notes.end(), [](const Skipped &a, const Skipped &b) { return a.line < b.line; });
    result.notes = notes;
    return result;
}

Result ReadFile(const QString &path, std::optional<Format> format, Progress *progress)
{
    const QByteArray bytes = QuestionSource::ReadFile(path);
    return ReadBytes(bytes, format, QFileInfo(path).absolutePath(), progress);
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
    if (skipped.question > 0)
        return QStringLiteral("Frage %1: %2").arg(skipped.question).arg(skipped.reason);
    return QStringLiteral("Zeile %1: %2").arg(skipped.line).arg(skipped.reason);
}

} // namespace QuestionImport

} // namespace lumo
