#include "quiz/GiftFormat.h"

#include "quiz/AnswerWeights.h"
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

// A question that cannot be read: it is skipped with the line of its fault,
// and the reading goes on with the next one.
struct BadQuestion
{
    int line = 0;
    QString reason;
};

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

    // The block from `position` on, as a block of its own.
    Block from(qsizetype position) const
    {
        Block tail;
        const auto it = std::upper_bound(starts.cbegin(), starts.cend(), position);
        const qsizetype first = std::max<qsizetype>(0, (it - starts.cbegin()) - 1);
        tail.raw = raw.mid(position);
        for (qsizetype i = first; i < starts.size(); ++i) {
            tail.starts.append(std::max<qsizetype>(0, starts.at(i) - position));
            tail.lines.append(lines.at(i));
        }
        return tail;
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

// Whether the inside of braces is an answer of a cloze question
// ("1:MULTICHOICE:~a~=b", ":SA:=x"): a weight, a colon, the name of a kind
// and a colon.
bool isCloze(QStringView inner)
{
    qsizetype at = 0;
    while (at < inner.size() && isBlank(inner.at(at)))
        ++at;
    while (at < inner.size() && inner.at(at) >= u'0' && inner.at(at) <= u'9')
        ++at;
    if (at >= inner.size() || inner.at(at) != u':')
        return false;
    const qsizetype name = ++at;
    while (at < inner.size()
           && ((inner.at(at) >= u'A' && inner.at(at) <= u'Z') || (inner.at(at) >= u'a' && inner.at(at) <= u'z')
               || inner.at(at) == u'_'))
        ++at;
    return at > name && at < inner.size() && inner.at(at) == u':';
}

void readAnswers(const Block &block, qsizetype innerStart, const QString &inner, const QString &format,
                 QuestionDraft &draft)
{
    // The general feedback after "####" is no answer: a question with
    // nothing before it is an essay, as the platforms read it.
    QString choices = inner;
    const qsizetype overall = findUnescaped(choices, u"####");
    if (overall >= 0)
        choices.truncate(overall);
    const QString answers = choices.trimmed();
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
    // An answer's own text in the question's format, with its own marker;
    // its pictures are named.
    auto answerText = [&format, &draft](QString choice, int line) {
        const QString own = takeFormat(choice);
        QList<HtmlText::Picture> pictures;
        QString text = formatted(choice, own.isEmpty() ? format : own, &pictures);
        for (const HtmlText::Picture &picture : std::as_const(pictures))
            draft.answerPictures.append({line, picture.source});
        return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    const GiftAnswers::TextOf textOf = [&](const QString &raw) { return answerText(raw, draft.line).trimmed(); };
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

    QList<qsizetype> markers;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const QChar c = choices.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('=') || c == QLatin1Char('~'))
            markers.append(i);
    }
    bool allMarkedRight = true;
    // An answer marked "=" makes a question with one right answer, as on
    // the platforms; without one, every answer with a weight above nothing
    // is one of several right ones (AnswerWeights).
    bool single = false;
    QList<double> weights;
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
        if (!marked && end == at + 1 && end < choices.size() && choices.at(end) == QLatin1Char('='))
            throw BadQuestion{line, QStringLiteral("„~=“ ist kein Zeichen einer Antwort: Eine richtige Antwort "
                                                   "beginnt mit „=“, eine falsche mit „~“.")};
        double weight = marked ? 100 : 0;
        choice = choice.trimmed();
        if (choice.startsWith(QLatin1Char('%'))) {
            const qsizetype close = choice.indexOf(QLatin1Char('%'), 1);
            if (close < 0)
                throw BadQuestion{line, QStringLiteral("Das Gewicht nach „%“ wird nicht mit „%“ geschlossen.")};
            bool ok = false;
            const QString number = choice.mid(1, close - 1).trimmed();
            weight = QLocale::c().toDouble(number, &ok);
            if (!ok || weight < -100 || weight > 100)
                throw BadQuestion{line, QStringLiteral("Das Gewicht „%%1%“ ist keine Zahl von -100 bis 100.").arg(number)};
            choice.remove(0, close + 1);
        }
        const qsizetype feedback = findUnescaped(choice, u"#");
        if (feedback >= 0)
            choice.truncate(feedback);
        const QString text = answerText(choice, line);
        if (text.isEmpty())
            throw BadQuestion{line, QStringLiteral("Eine Antwort hat keinen Text.")};
        draft.responses.append(text);
        weights.append(weight);
        single = single || marked;
    }
    // Only answers marked right make a short-answer question.
    if (allMarkedRight) {
        draft.responses.clear();
        draft.answerPictures.clear();
        GiftAnswers::ShortAnswers(choices, textOf, draft);
        return;
    }
    const AnswerWeights::Decision decision = AnswerWeights::Decide(weights, single);
    draft.right = decision.right;
    draft.partialCreditDropped = decision.partialDropped;
}

// Where the first brace of either kind stands outside escapes; -1 when none.
qsizetype firstBrace(const QString &text, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            return i;
    }
    return -1;
}

// leftOpen: set when the "{" of the question is not closed within its block.
QuestionDraft readQuestion(const Block &block, bool &leftOpen)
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
            throw BadQuestion{block.lineAt(position), QStringLiteral("Der Titel nach „::“ wird nicht mit „::“ geschlossen.")};
        title = unescape(raw.mid(position + 2, end - position - 2)).simplified();
        position = end + 2;
    }
    const qsizetype brace = firstBrace(raw, position);
    if (brace >= 0 && raw.at(brace) == QLatin1Char('}'))
        throw BadQuestion{block.lineAt(brace),
                          QStringLiteral("Vor der Klammer „}“ steht kein „{“; im Text schreiben Sie „\\}“.")};
    const qsizetype open = brace;
    if (open < 0) {
        draft.text = formatted(raw.mid(position), Moodle);
        draft.skipReason = QStringLiteral("Die Frage hat keine Antworten in „{ }“.");
        return draft;
    }
    const qsizetype close = findUnescaped(raw, u"}", open + 1);
    if (close < 0) {
        leftOpen = true;
        // "\}" is a brace of the text; say so when that is what closes.
        const bool escaped = raw.indexOf(QLatin1String("\\}"), open + 1) >= 0;
        throw BadQuestion{block.lineAt(open),
                          QStringLiteral("Die Klammer „{“ wird nicht mit „}“ geschlossen.")
                              + (escaped ? QStringLiteral(" „\\}“ mit dem „\\“ davor ist eine Klammer des Textes.")
                                         : QString())};
    }
    const QString inner = raw.mid(open + 1, close - open - 1);
    // A cloze question has its answers in several pairs of braces.
    if (isCloze(inner)) {
        draft.skipReason = QStringLiteral("Lückentextfrage (Cloze)") + OnlyMultipleChoice;
        return draft;
    }
    const qsizetype inside = findUnescaped(raw, u"{", open + 1);
    if (inside >= 0 && inside < close)
        throw BadQuestion{block.lineAt(inside),
                          QStringLiteral("„{“ steht zwischen den Antworten; im Text schreiben Sie „\\{“.")};
    const qsizetype second = findUnescaped(raw, u"{", close + 1);
    if (second >= 0)
        throw BadQuestion{block.lineAt(second), QStringLiteral("Eine zweite Klammer „{“ in derselben Frage; trennen "
                                                               "Sie Fragen durch eine Leerzeile.")};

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

    readAnswers(block, open + 1, inner, stemFormat, draft);
    return draft;
}

// The question of a block, or the reason it cannot be read; `last` for the
// block that ends the text.
QuestionDraft readBlock(const Block &block, bool last, bool &leftOpen)
{
    try {
        // A backslash that ends the text escapes nothing: the file was
        // cut, or a backslash of the text lacks its second one.
        if (last) {
            qsizetype end = block.raw.size();
            while (end > 0 && block.raw.at(end - 1).isSpace())
                --end;
            qsizetype backslashes = 0;
            while (end - backslashes > 0 && block.raw.at(end - backslashes - 1) == QLatin1Char('\\'))
                ++backslashes;
            if (backslashes % 2 == 1)
                throw BadQuestion{block.lines.last(), QStringLiteral("Die Datei endet mit einem „\\“, dem kein Zeichen "
                                                                     "folgt; ein „\\“ im Text wird „\\\\“ geschrieben.")};
        }
        return readQuestion(block, leftOpen);
    } catch (const BadQuestion &bad) {
        QuestionDraft draft;
        draft.line = bad.line;
        draft.skipReason = bad.reason;
        return draft;
    }
}

} // namespace

QList<QuestionDraft> Read(const QString &text)
{
    const QList<Block> blocks = splitBlocks(text);
    QList<QuestionDraft> drafts;
    drafts.reserve(blocks.size());
    // The question whose "{" a blank line came before its "}": as on the
    // platforms the blank line ends it, and the blocks up to that "}" are
    // its rest, not questions of their own.
    qsizetype unclosed = -1;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        Block block = blocks.at(b);
        if (unclosed >= 0) {
            const qsizetype brace = firstBrace(block.raw);
            if (brace < 0)
                continue;
            const qsizetype bad = unclosed;
            unclosed = -1;
            if (block.raw.at(brace) == QLatin1Char('}')) {
                drafts[bad].skipReason = QStringLiteral("Die Klammer „{“ wird erst nach einer Leerzeile mit „}“ "
                                                        "geschlossen; eine Leerzeile trennt die Fragen.");
                // What follows the "}" is a question when it has answers,
                // else the end of the broken one's text.
                if (findUnescaped(block.raw, u"{", brace + 1) < 0)
                    continue;
                block = block.from(brace + 1);
            }
        }
        bool open = false;
        drafts.append(readBlock(block, b + 1 == blocks.size(), open));
        if (open)
            unclosed = drafts.size() - 1;
    }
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
