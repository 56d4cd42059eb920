#include "quiz/GiftFormat.h"

#include "quiz/GiftAnswers.h"
#include "quiz/HtmlText.h"

#include <QLocale>

#include <algorithm>

namespace lumo {

namespace GiftFormat {

namespace {

const QString Html = QStringLiteral("html");
const QString Markdown = QStringLiteral("markdown");
const QString Moodle = QStringLiteral("moodle");
const QString OnlyMultipleChoice = QStringLiteral(": LumoQuiz übernimmt diese Art von Fragen nicht.");

// The lines of one question: the text without comment lines, each line
// ended by LF, and where each line starts in the text and in the file.
struct Block
{
    QString raw;
    QList<qsizetype> starts;
    QList<int> lines;

    int lineAt(qsizetype position) const
    {
        const auto it = std::upper_bound(starts.cbegin(), starts.cend(), position);
        const qsizetype index = std::max<qsizetype>(0, (it - starts.cbegin()) - 1);
        return lines.value(index, lines.value(0));
    }
};

QList<Block> splitBlocks(const QString &text)
{
    QString normal = text;
    if (normal.startsWith(QChar(0xFEFF)))
        normal.remove(0, 1);
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    QList<Block> blocks;
    Block current;
    auto close = [&] {
        if (!current.raw.isEmpty())
            blocks.append(current);
        current = Block();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView trimmed = QStringView(lines.at(i)).trimmed();
        if (trimmed.isEmpty()) {
            close();
            continue;
        }
        // Comments and the category a platform files the questions under
        // are no part of a question.
        if (trimmed.startsWith(u"//") || trimmed.startsWith(u"$CATEGORY:"))
            continue;
        current.starts.append(current.raw.size());
        current.lines.append(int(i + 1));
        current.raw += lines.at(i);
        current.raw += QLatin1Char('\n');
    }
    close();
    return blocks;
}

// Where the token stands from `from` on outside escapes; -1 when it does not.
qsizetype findUnescaped(const QString &text, QStringView token, qsizetype from = 0)
{
    const QChar first = token.front();
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == first && QStringView(text).mid(i).startsWith(token))
            return i;
    }
    return -1;
}

QString unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (QStringView(u"\\:#={}~").contains(next)) {
                out += next;
                ++i;
                continue;
            }
            if (next == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The white space of GIFT's syntax: blanks, tabs and line ends.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// Takes a leading [html], [markdown], [plain] or [moodle] off the text and
// gives its name; empty when there is none.
QString takeFormat(QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && isBlank(text.at(at)))
        ++at;
    if (at >= text.size() || text.at(at) != u'[')
        return {};
    for (const QString &name : {Html, Markdown, QStringLiteral("plain"), Moodle}) {
        const qsizetype end = at + 1 + name.size();
        if (end < text.size() && text.at(end) == u']' && QStringView(text).mid(at + 1, name.size()) == name) {
            text.remove(0, end + 1);
            return name;
        }
    }
    return {};
}

// The text a piece of GIFT shows: plain and moodle texts on one line with
// single spaces, HTML as the text it displays.
QString formatted(const QString &raw, const QString &format, QList<HtmlText::Picture> *pictures = nullptr)
{
    if (format == Html)
        return HtmlText::ToPlain(unescape(raw.trimmed()), pictures);
    if (format == Markdown)
        return unescape(raw.trimmed());
    // Line ends are blanks, and a run of blanks is one.
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (!isBlank(c)) {
            text += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < raw.size() && isBlank(raw.at(end)))
            ++end;
        text += end - i > 1 || c == u'\r' || c == u'\n' ? QChar(u' ') : c;
        i = end - 1;
    }
    return unescape(text.trimmed());
}

void readAnswers(const Block &block, qsizetype innerStart, const QString &inner, const QString &format,
                 QuestionDraft &draft)
{
    const QString answers = inner.trimmed();
    // TRUE, FALSE, T or F, alone or before feedback.
    auto isTrueFalse = [&] {
        for (const QStringView word : {QStringView(u"TRUE"), QStringView(u"FALSE"), QStringView(u"T"), QStringView(u"F")}) {
            if (!QStringView(answers).startsWith(word))
                continue;
            qsizetype at = word.size();
            while (at < answers.size() && isBlank(answers.at(at)))
                ++at;
            if (at == answers.size() || answers.at(at) == u'#')
                return true;
        }
        return false;
    };
    if (answers.isEmpty()) {
        draft.skipReason = QStringLiteral("Freitextfrage") + OnlyMultipleChoice;
        return;
    }
    // An answer's own text in the question's format, with its own marker.
    const GiftAnswers::TextOf textOf = [&format](const QString &raw) {
        QString choice = raw;
        const QString own = takeFormat(choice);
        return formatted(choice, own.isEmpty() ? format : own).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    };
    if (answers.startsWith(QLatin1Char('#'))) {
        GiftAnswers::Numbers(answers.mid(1), draft);
        return;
    }
    if (isTrueFalse()) {
        GiftAnswers::TrueFalse(answers, draft);
        return;
    }
    if (!answers.startsWith(QLatin1Char('=')) && !answers.startsWith(QLatin1Char('~'))) {
        draft.skipReason = QStringLiteral("Antworten ohne „=“ oder „~“") + OnlyMultipleChoice;
        return;
    }

    QString choices = inner;
    const qsizetype overall = findUnescaped(choices, u"####");
    if (overall >= 0)
        choices.truncate(overall);
    QList<qsizetype> markers;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const QChar c = choices.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('=') || c == QLatin1Char('~'))
            markers.append(i);
    }
    bool allMarkedRight = true;
    for (qsizetype m = 0; m < markers.size(); ++m) {
        const qsizetype at = markers.at(m);
        const qsizetype end = m + 1 < markers.size() ? markers.at(m + 1) : choices.size();
        const int line = block.lineAt(innerStart + at);
        QString choice = choices.mid(at + 1, end - at - 1);
        const bool marked = choices.at(at) == QLatin1Char('=');
        allMarkedRight = allMarkedRight && marked;
        if (m == 0 && marked && findUnescaped(choice, u"->") >= 0) {
            GiftAnswers::Matching(choices, textOf, draft);
            return;
        }
        double weight = 0;
        choice = choice.trimmed();
        if (choice.startsWith(QLatin1Char('%'))) {
            const qsizetype close = choice.indexOf(QLatin1Char('%'), 1);
            if (close < 0)
                throw QuestionTextError(line, QStringLiteral("Das Gewicht nach „%“ wird nicht mit „%“ geschlossen."));
            bool ok = false;
            const QString number = choice.mid(1, close - 1).trimmed();
            weight = QLocale::c().toDouble(number, &ok);
            if (!ok || weight < -100 || weight > 100)
                throw QuestionTextError(line, QStringLiteral("Das Gewicht „%%1%“ ist keine Zahl von -100 bis 100.")
                                                  .arg(number));
            choice.remove(0, close + 1);
        }
        const qsizetype feedback = findUnescaped(choice, u"#");
        if (feedback >= 0)
            choice.truncate(feedback);
        const QString own = takeFormat(choice);
        QString text = formatted(choice, own.isEmpty() ? format : own);
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (text.isEmpty())
            throw QuestionTextError(line, QStringLiteral("Eine Antwort hat keinen Text."));
        draft.responses.append(text);
        draft.right.append(marked || weight > 0);
    }
    // Only answers marked right make a short-answer question.
    if (allMarkedRight) {
        draft.responses.clear();
        draft.right.clear();
        GiftAnswers::ShortAnswers(choices, textOf, draft);
    }
}

QuestionDraft readQuestion(const Block &block)
{
    const QString &raw = block.raw;
    QuestionDraft draft;
    draft.line = block.lines.value(0);
    qsizetype position = 0;
    while (position < raw.size() && raw.at(position).isSpace())
        ++position;
    QString title;
    if (QStringView(raw).mid(position).startsWith(u"::")) {
        const qsizetype end = findUnescaped(raw, u"::", position + 2);
        if (end < 0)
            throw QuestionTextError(block.lineAt(position),
                                    QStringLiteral("Der Titel nach „::“ wird nicht mit „::“ geschlossen."));
        title = unescape(raw.mid(position + 2, end - position - 2)).simplified();
        position = end + 2;
    }
    const qsizetype open = findUnescaped(raw, u"{", position);
    if (open < 0) {
        draft.text = formatted(raw.mid(position), Moodle);
        draft.skipReason = QStringLiteral("Die Frage hat keine Antworten in „{ }“.");
        return draft;
    }
    const qsizetype close = findUnescaped(raw, u"}", open + 1);
    if (close < 0) {
        // "\}" is a brace of the text; say so when that is what closes.
        const bool escaped = raw.indexOf(QLatin1String("\\}"), open + 1) >= 0;
        throw QuestionTextError(block.lineAt(open),
                                QStringLiteral("Die Klammer „{“ wird nicht mit „}“ geschlossen.")
                                    + (escaped ? QStringLiteral(" „\\}“ mit dem „\\“ davor ist eine Klammer des Textes.")
                                               : QString()));
    }
    const qsizetype inside = findUnescaped(raw, u"{", open + 1);
    if (inside >= 0 && inside < close)
        throw QuestionTextError(block.lineAt(inside),
                                QStringLiteral("„{“ steht zwischen den Antworten; im Text schreiben Sie „\\{“."));
    const qsizetype second = findUnescaped(raw, u"{", close + 1);
    if (second >= 0)
        throw QuestionTextError(block.lineAt(second),
                                QStringLiteral("Eine zweite Klammer „{“ in derselben Frage; trennen Sie Fragen "
                                               "durch eine Leerzeile."));

    QString before = raw.mid(position, open - position);
    QString after = raw.mid(close + 1).trimmed();
    if (after.startsWith(QLatin1String("//")))
        after.clear();
    const QString beforeFormat = takeFormat(before);
    const QString afterFormat = takeFormat(after);
    const QString stemFormat = beforeFormat.isEmpty() ? Moodle : beforeFormat;
    const QString first = formatted(before, stemFormat, &draft.pictures);
    const QString rest = formatted(after, afterFormat.isEmpty() ? stemFormat : afterFormat, &draft.pictures);
    // A gap between the two parts shows where the answer goes.
    if (rest.isEmpty())
        draft.text = first;
    else
        draft.text = first.isEmpty() ? QStringLiteral("_____ ") + rest : first + QStringLiteral(" _____ ") + rest;
    if (draft.text.isEmpty())
        draft.text = title;

    readAnswers(block, open + 1, raw.mid(open + 1, close - open - 1), stemFormat, draft);
    return draft;
}

} // namespace

QList<QuestionDraft> Read(const QString &text)
{
    const QList<Block> blocks = splitBlocks(text);
    // A backslash that ends the text escapes nothing: the file was cut, or
    // a backslash of the text lacks its second one.
    if (!blocks.isEmpty()) {
        const Block &last = blocks.last();
        qsizetype end = last.raw.size();
        while (end > 0 && last.raw.at(end - 1).isSpace())
            --end;
        qsizetype backslashes = 0;
        while (end - backslashes > 0 && last.raw.at(end - backslashes - 1) == QLatin1Char('\\'))
            ++backslashes;
        if (backslashes % 2 == 1)
            throw QuestionTextError(last.lines.last(),
                                    QStringLiteral("Die Datei endet mit einem „\\“, dem kein Zeichen folgt; ein „\\“ "
                                                   "im Text wird „\\\\“ geschrieben."));
    }
    QList<QuestionDraft> drafts;
    drafts.reserve(blocks.size());
    for (const Block &block : blocks)
        drafts.append(readQuestion(block));
    return drafts;
}

QString Escape(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (QStringView(u"\\~=#{}:").contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace GiftFormat

} // namespace lumo
