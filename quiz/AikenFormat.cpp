#include "quiz/AikenFormat.h"

#include <QRegularExpression>

namespace lumo {

namespace AikenFormat {

namespace {

const QRegularExpression &optionLine()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^([A-Z])[.)]\s+(.*)$)"));
    return pattern;
}

const QRegularExpression &answerLine()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^ANSWER:\s*(.*)$)"));
    return pattern;
}

QStringList linesOf(const QString &text)
{
    QString normal = text;
    if (normal.startsWith(QChar(0xFEFF)))
        normal.remove(0, 1);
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
        if (optionLine().match(trimmed).hasMatch())
            option = true;
        else if (option && answerLine().match(trimmed).hasMatch())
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
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i + 1);
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty())
            continue;
        const auto answer = answerLine().match(trimmed);
        if (answer.hasMatch()) {
            if (!open || current.responses.isEmpty())
                throw QuestionTextError(line, QStringLiteral("„ANSWER:“ steht vor den Optionen einer Frage."));
            const QStringList named =
                answer.captured(1).split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
            if (named.isEmpty())
                throw QuestionTextError(line, QStringLiteral("Nach „ANSWER:“ fehlt der Buchstabe der richtigen Option."));
            for (const QString &letter : named) {
                const qsizetype at = letter.size() == 1 ? letters.indexOf(letter.at(0).toUpper()) : -1;
                if (at < 0)
                    throw QuestionTextError(line, QStringLiteral("„%1“ ist keine Option der Frage.").arg(letter));
                current.right[at] = true;
            }
            drafts.append(current);
            current = QuestionDraft();
            letters.clear();
            open = false;
            continue;
        }
        const auto option = optionLine().match(trimmed);
        if (option.hasMatch() && open) {
            letters += option.captured(1);
            current.responses.append(option.captured(2).trimmed());
            current.right.append(false);
            continue;
        }
        if (option.hasMatch() || (open && !current.responses.isEmpty()))
            throw QuestionTextError(open ? current.line : line,
                                    open ? QStringLiteral("Der Frage fehlt die Zeile „ANSWER: …“.")
                                         : QStringLiteral("Eine Option ohne Frage davor."));
        if (!open) {
            current.line = line;
            current.text = trimmed;
            open = true;
        } else {
            current.text += QLatin1Char('\n') + trimmed;
        }
    }
    if (open)
        throw QuestionTextError(current.line, QStringLiteral("Der Frage fehlt die Zeile „ANSWER: …“."));
    return drafts;
}

} // namespace AikenFormat

} // namespace lumo
