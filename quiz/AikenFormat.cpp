/*
 * Reads Aiken question text into question drafts, one per question, in order. linesOf first drops
 * a leading byte-order mark and makes every line ending a "\n". optionOf and answerOf then
 * classify each trimmed line. Read keeps one question open at a time in current, with letters
 * holding its option letters. An ANSWER line, or a plain text line after options, closes that
 * question through finish. Faults go through fail, and Looks is a quick check built on the same
 * two classifiers.
 */
#include "quiz/AikenFormat.h"

#include <QRegularExpression>

#include <optional>

namespace lumo {

namespace AikenFormat {

namespace {

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    // Space and the characters from tab to carriage return count as blank; other Unicode spaces do
    // not.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// "B. text" or "B) text": the letter and the option's text; no letter when
// the line is no option. Read by hand, as every line of a file is asked.
struct Option
{
    QChar letter;
    QString text;
};

Option optionOf(const QString &line)
{
    // Only a capital A to Z followed by "." or ")" and a blank is an option, so "B.text", "b) x"
    // and a bare "B." are question text; "C) Paris" gives C and "Paris".
    if (line.size() < 3 || line.at(0) < u'A' || line.at(0) > u'Z' || (line.at(1) != u'.' && line.at(1) != u')')
        || !isBlank(line.at(2)))
        return {};
    return {line.at(0), line.mid(3).trimmed()};
}

// What follows "ANSWER:", when the line is one.
std::optional<QString> answerOf(const QString &line)
{
    if (!line.startsWith(QLatin1String("ANSWER:")))
        return std::nullopt;
    // Seven is the length of "ANSWER:"; the prefix is case-sensitive, so "answer: B" is read as
    // text.
    return line.mid(7).trimmed();
}

QStringList linesOf(const QString &text)
{
    QString normal = text;
    if (normal.startsWith(QChar(0xFEFF)))
        normal.remove(0, 1);
    // "\r\n" is replaced before lone "\r" so that it yields one line break, not two.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

} // namespace

bool Looks(const QString &text)
{
    bool option = false;
    for (const QString &line : linesOf(text)) {
        const QString trimmed = line.trimmed();
        // The first option line seen anywhere arms the check, so an ANSWER line before any option
        // does not count.
        if (!optionOf(trimmed).letter.isNull())
            option = true;
        else if (option && answerOf(trimmed))
            return true;
    }
    return false;
}

QList<QuestionDraft> Read(const QString &text)
{
    QList<QuestionDraft> drafts;
    QuestionDraft current;
    QString letters;
    bool open = false;
    auto finish = [&] {
        // Faulty drafts are appended too, carrying their skipReason, so the caller sees every
        // question.
        drafts.append(current);
        current = QuestionDraft();
        letters.clear();
        open = false;
    };
    // A question that cannot be taken keeps its first fault and goes on
    // to its ANSWER line, so that one bad question costs only itself.
    auto fail = [&](int line, const QString &reason) {
        // Only the first fault of a question is kept.
        if (!current.skipReason.isEmpty())
            return;
        current.line = line;
        current.skipReason = reason;
    };
    const QString missingAnswer = QStringLiteral("Der Frage fehlt die Zeile „ANSWER: …“.");
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i + 1);
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty())
            continue;
        const std::optional<QString> answer = answerOf(trimmed);
        if (answer) {
            // An ANSWER line with no open question still yields a draft, which fails for having no
            // options.
            if (!open) {
                current.line = line;
                open = true;
            }
            if (current.responses.isEmpty())
                fail(line, QStringLiteral("„ANSWER:“ steht vor den Optionen einer Frage."));
            // Commas, semicolons and whitespace all separate letters, so "B,D", "B; D" and "B D"
            // give the same result.
            static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
            const QStringList named = answer->split(separators, Qt::SkipEmptyParts);
            if (named.isEmpty())
                fail(line, QStringLiteral("Nach „ANSWER:“ fehlt der Buchstabe der richtigen Option."));
            for (const QString &letter : named) {
                // letters grows with responses, so an index into it is also an index into right.
                // One-character names are uppercased: with options A, B, C, "b, C" sets right[1]
                // and right[2].
                const qsizetype at = letter.size() == 1 ? letters.indexOf(letter.at(0).toUpper()) : -1;
                if (at < 0) {
                    fail(line, QStringLiteral("„%1“ ist keine Option der Frage.").arg(letter));
                    break;
                }
                current.right[at] = true;
            }
            finish();
            continue;
        }
        const Option option = optionOf(trimmed);
        if (!option.letter.isNull()) {
            if (!open) {
                current.line = line;
                open = true;
                // An option before any question text opens a draft with no text and marks it
                // failed. Later options still gather, so its own ANSWER line closes it.
                fail(line, QStringLiteral("Eine Option ohne Frage davor."));
            }
            letters += option.letter;
            current.responses.append(option.text);
            current.right.append(false);
            continue;
        }
        // A text after options begins the next question.
        if (open && !current.responses.isEmpty()) {
            // The missing ANSWER line is reported at the question's first line. The current text
            // line then starts the next question.
            fail(current.line, missingAnswer);
            finish();
        }
        if (!open) {
            current.line = line;
            current.text = trimmed;
            open = true;
        } else {
            current.text += QLatin1Char('\n') + trimmed;
        }
    }
    if (open) {
        // A question still open at the end of the text has no ANSWER line.
        fail(current.line, missingAnswer);
        finish();
    }
    return drafts;
}

} // namespace AikenFormat

} // namespace lumo
