/*
 * Reads a Moodle XML question bank into QuestionDraft values, one for each supported question and
 * a skip reason for the rest. Read walks the tokens up to the root, which must be <quiz>. For each
 * element directly below it, readElement builds a Node tree that holds only the parts named in
 * kept, bounded by MaxDepth, MaxParts and MaxFileDepth. draftOf turns a <question> tree into a
 * draft: it takes the shown text through shownText and HtmlText, collects the carried pictures and
 * drops the ones the text does not use, then calls the function for the type to fill kind,
 * responses and right flags. A fault before the first draft is thrown as QuestionTextError; after
 * that it becomes a trailing skip draft, so the questions already read survive.
 */
#include "quiz/MoodleXmlFormat.h"

#include "quiz/AnswerWeights.h"
#include "quiz/CarriedPictures.h"
#include "quiz/HtmlText.h"
#include "quiz/QuestionKinds.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <vector>

namespace lumo {

namespace MoodleXmlFormat {

namespace {

// Moodle's deepest question (a calculated one's data set items) nests six
// elements below <question>; far more is no question bank.
constexpr int MaxDepth = 16;
// Nesting at which the whole read stops as broken, counted from the element readElement starts at
// and including elements read past, so even an unkept part cannot pile up open elements in the
// reader.
constexpr int MaxFileDepth = 256;
// Kept parts of one question (texts, answers, files, ...): ten answers with
// their texts and a few pictures need some dozens.
constexpr int MaxParts = 4096;

// One element of a question as read: a question is small, and its parts are
// looked up by name in any order.
struct Node
{
    // Local name of the element, compared against the plain names the functions below ask for.
    QString name;
    QXmlStreamAttributes attributes;
    // All character data of the element joined untrimmed, possibly null when it had none.
    QString text;
    // Only kept elements, in document order.
    std::vector<Node> children;

    // The first child of that name, or nullptr; any later duplicates are ignored by callers using
    // this.
    const Node *child(QStringView wanted) const
    {
        for (const Node &node : children) {
            if (node.name == wanted)
                return &node;
        }
        return nullptr;
    }
    // Every child of that name, in document order; empty when there is none.
    QList<const Node *> all(QStringView wanted) const
    {
        QList<const Node *> found;
        for (const Node &node : children) {
            if (node.name == wanted)
                found.append(&node);
        }
        return found;
    }
    // An absent attribute reads as an empty string, so callers test isEmpty rather than presence.
    QString attribute(const char *key) const { return attributes.value(QLatin1StringView(key)).toString().trimmed(); }
    // The text of the child <text> (Moodle's way of giving every text).
    QString textChild() const
    {
        // Untrimmed, and null when the element has no <text> child.
        const Node *text = child(u"text");
        return text ? text->text : QString();
    }
    // Trimmed text of the first child of that name, or a null string when there is none.
    QString childText(QStringView wanted) const
    {
        const Node *node = child(wanted);
        return node ? node->text.trimmed() : QString();
    }
};

// German label of a type this reader does not take, e.g. "essay" gives "Freitextfrage (essay)"; a
// type missing from the table is quoted in the generic phrase.
QString typeName(const QString &type)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("cloze"), QStringLiteral("Lückentext")},
        {QStringLiteral("multianswer"), QStringLiteral("Lückentext")},
        {QStringLiteral("essay"), QStringLiteral("Freitextfrage")},
        {QStringLiteral("calculated"), QStringLiteral("Berechnete Frage")},
        {QStringLiteral("calculatedsimple"), QStringLiteral("Einfache berechnete Frage")},
        {QStringLiteral("calculatedmulti"), QStringLiteral("Berechnete Mehrfachauswahl")},
        {QStringLiteral("description"), QStringLiteral("Beschreibung")},
        {QStringLiteral("ddwtos"), QStringLiteral("Drag-and-Drop auf Text")},
        {QStringLiteral("ddimageortext"), QStringLiteral("Drag-and-Drop auf Bild")},
        {QStringLiteral("ddmarker"), QStringLiteral("Drag-and-Drop-Markierung")},
        {QStringLiteral("gapselect"), QStringLiteral("Lückentext-Auswahl")},
        {QStringLiteral("randomsamatch"), QStringLiteral("Zufällige Kurzantwort-Zuordnung")},
        {QStringLiteral("random"), QStringLiteral("Zufallsfrage")},
        {QStringLiteral("ordering"), QStringLiteral("Anordnung")},
    };
    const auto it = names.constFind(type);
    if (it != names.constEnd())
        return *it + QStringLiteral(" (") + type + QLatin1Char(')');
    return QStringLiteral("Der Fragetyp „%1“").arg(type);
}

// Fractions are percentages: 100 is full marks, with a small margin so that 99.999 still counts
// while 99.99 does not.
bool fullMarks(double weight)
{
    return weight >= 99.995;
}

double fractionOf(const Node &answer)
{
    bool ok = false;
    // Parsed with the C locale, so "33.3" reads the same whatever the user's locale; a missing or
    // unreadable fraction counts as 0, a wrong answer.
    const double weight = QLocale::c().toDouble(answer.attribute("fraction"), &ok);
    return ok ? weight : 0;
}

// Moodle's "single" and "usecase": false, "0" and nothing are no.
bool yes(const QString &value, bool absent)
{
    // A null value means the element is absent and yields the given default; e.g. "False" gives
    // no, "1" and "true" give yes.
    if (value.isNull())
        return absent;
    const QString v = value.trimmed().toLower();
    return !(v.isEmpty() || v == QLatin1String("false") || v == QLatin1String("0"));
}

// A text in its format as the text it shows; HTML with its pictures.
QString shownText(const QString &raw, const QString &format, QList<HtmlText::Picture> *pictures)
{
    // Texts in these formats are shown as written, only trimmed; no pictures are collected from
    // them.
    if (format == QLatin1String("plain_text") || format == QLatin1String("markdown")
        || format == QLatin1String("wiki_like"))
        return raw.trimmed();
    if (format == QLatin1String("moodle_auto_format")) {
        // Moodle shows the line breaks of such a text, and its HTML.
        QString html = raw.trimmed();
        // CRLF goes first so that no stray carriage return is left beside the <br> of its line
        // break.
        html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        return HtmlText::ToPlain(html, pictures);
    }
    // Every other format, html and unknown ones alike, is read as HTML.
    return HtmlText::ToPlain(raw, pictures);
}

// Answers and subquestions without their own format inherit the question text's.
QString formatOf(const Node &node, const QString &fallback)
{
    const QString format = node.attribute("format");
    return format.isEmpty() ? fallback : format;
}

// Answers are texts: a picture in one cannot come along.
QString answerText(const Node &answer, const QString &format, int number, QuestionDraft &draft)
{
    QList<HtmlText::Picture> pictures;
    // Pictures are collected only to be reported, numbered from 1 by answer; the text is kept.
    const QString text = shownText(answer.textChild(), formatOf(answer, format), &pictures);
    for (const HtmlText::Picture &picture : std::as_const(pictures))
        draft.notes.append(QStringLiteral("Das Bild „%1“ in Antwort %2 wird nicht übernommen.")
                               .arg(picture.source)
                               .arg(number));
    return text;
}

// The pictures the question text carries, under the names the text refers
// to them by; a picture that cannot be read is named and kept as empty
// bytes, so that no file of that name is looked for instead.
void carriedPictures(const Node &questionText, QuestionDraft &draft, QStringList &named)
{
    // The name joins path and file name with one slash and no leading one, e.g. path "/sub" and
    // name "a.png" give "sub/a.png", and path "/" gives "a.png", matching the picture sources
    // HtmlText reports.
    for (const Node *file : questionText.all(u"file")) {
        QString folder = file->attribute("path");
        while (folder.startsWith(QLatin1Char('/')))
            folder.remove(0, 1);
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString name = folder + file->attribute("name");
        // A nameless file is left out before it is counted anywhere.
        if (file->attribute("name").isEmpty())
            continue;
        if (draft.carried.contains(name))
            continue; // the platform, too, takes the first file of a name
        // Every name that gets an entry in carried, readable or not, is listed here, so draftOf
        // can drop those the text never shows.
        named.append(name);
        const QString encoding = file->attribute("encoding");
        QString data = file->text;
        // Exports wrap Base64 over lines; with AbortOnBase64DecodingErrors any white space left in
        // would fail the decoding.
        data.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
        if (!encoding.isEmpty() && encoding != QLatin1String("base64")) {
            draft.notes.append(QStringLiteral("Das Bild „%1“ ist als „%2“ statt Base64 kodiert und wird nicht "
                                              "übernommen.")
                                   .arg(name, encoding));
            draft.carried.insert(name, QByteArray());
            continue;
        }
        // Size estimated before decoding, four characters to three bytes: 4,000,000 characters
        // give 3,000,000 bytes, so oversized data is never decoded.
        if (data.size() / 4 * 3 > MaxPictureBytes) {
            draft.notes.append(QStringLiteral("Das Bild „%1“ ist größer als %2 MB und wird nicht übernommen.")
                                   .arg(name)
                                   .arg(MaxPictureBytes / (1024 * 1024)));
            draft.carried.insert(name, QByteArray());
            continue;
        }
        const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // Any non-ASCII character makes the data invalid, whatever toLatin1 turns it into.
        bool latin = true;
        for (const QChar c : std::as_const(data))
            latin = latin && c.unicode() < 0x80;
        // Empty output is refused too, so a null QByteArray in carried always marks a refused
        // picture, which draftOf relies on.
        if (!decoded || !latin || decoded.decoded.isEmpty()) {
            draft.notes.append(QStringLiteral("Das Bild „%1“ ist kein gültiges Base64 und wird nicht übernommen.")
                                   .arg(name));
            draft.carried.insert(name, QByteArray());
            continue;
        }
        // Only pictures ever become files; the author hears of anything else
        // before the import.
        if (const auto refusal = CarriedPictures::Refusal(name, decoded.decoded)) {
            draft.notes.append(*refusal);
            draft.carried.insert(name, QByteArray());
            continue;
        }
        draft.carried.insert(name, decoded.decoded);
    }
}

void multichoice(const Node &question, const QString &format, QuestionDraft &draft)
{
    // Absent <single/> counts as yes through the default passed to yes below.
    const Node *single = question.child(u"single");
    QList<double> weights;
    int number = 0;
    for (const Node *answer : question.all(u"answer")) {
        // Responses and weights are appended in step, so weights[i] belongs to the i-th response.
        draft.responses.append(answerText(*answer, format, ++number, draft));
        weights.append(fractionOf(*answer));
    }
    // An empty <single/> is no, as the platform reads it.
    const QString singleValue = single ? (single->text.isNull() ? QStringLiteral("") : single->text) : QString();
    // AnswerWeights::Decide turns the weights and the single flag into the right flags and whether
    // partial credit was dropped.
    const AnswerWeights::Decision decision = AnswerWeights::Decide(weights, yes(singleValue, true));
    draft.right = decision.right;
    draft.partialCreditDropped = decision.partialDropped;
    draft.kind = QuestionKind::MultipleChoice;
}

void truefalse(const Node &question, QuestionDraft &draft)
{
    // Whether "true" is the right answer; stays empty when no answer is found.
    std::optional<bool> trueRight;
    bool first = true;
    for (const Node *answer : question.all(u"answer")) {
        QString text = answer->textChild().trimmed().toLower();
        // Old exports name the answers in the platform's language; true
        // comes first there.
        if (text != QLatin1String("true") && text != QLatin1String("false"))
            text = first ? QStringLiteral("true") : QStringLiteral("false");
        first = false;
        const bool full = fullMarks(fractionOf(*answer));
        // The "true" answer always decides; the "false" one only sets the value while nothing has,
        // e.g. false at 100 then true at 0 still ends with false right.
        if (text == QLatin1String("true"))
            trueRight = full;
        else if (!trueRight)
            trueRight = !full;
    }
    draft.kind = QuestionKind::TrueFalse;
    draft.responses = {QStringLiteral("Wahr"), QStringLiteral("Falsch")};
    // Without answers, true is taken as right.
    draft.right = {trueRight.value_or(true), !trueRight.value_or(true)};
}

void shortanswer(const Node &question, QuestionDraft &draft)
{
    draft.kind = QuestionKind::ShortAnswer;
    // An absent <usecase> means case does not matter.
    draft.caseSensitive = yes(question.childText(u"usecase"), false);
    for (const Node *answer : question.all(u"answer")) {
        const double weight = fractionOf(*answer);
        // A weight between 0 and full marks cannot be kept; it is only flagged.
        if (weight > 0 && !fullMarks(weight))
            draft.partialCreditDropped = true;
        if (!fullMarks(weight))
            continue;
        const QString text = answer->textChild().trimmed();
        // Only full-marks answers with text become responses, each marked right.
        if (!text.isEmpty()) {
            draft.responses.append(text);
            draft.right.append(true);
        }
    }
}

void numerical(const Node &question, QuestionDraft &draft)
{
    draft.kind = QuestionKind::Number;
    // Only answers with full marks are kept; others are at most flagged as dropped partial credit.
    for (const Node *answer : question.all(u"answer")) {
        const double weight = fractionOf(*answer);
        if (weight > 0 && !fullMarks(weight))
            draft.partialCreditDropped = true;
        if (!fullMarks(weight))
            continue;
        const QString value = answer->textChild().trimmed();
        if (value == QLatin1String("*")) {
            draft.notes.append(QStringLiteral("Die Antwort „*“ (jede Zahl) wird nicht übernommen."));
            continue;
        }
        const std::optional<QString> decimal = QuestionKinds::Decimal(value);
        QString toleranceText = answer->childText(u"tolerance");
        if (toleranceText.isEmpty())
            toleranceText = QStringLiteral("0");
        std::optional<QString> tolerance = QuestionKinds::Decimal(toleranceText);
        // One unreadable number skips the whole question: earlier responses are cleared, later
        // answers and the unit note are not reached, and the message names the tolerance only when
        // the value itself read.
        if (!decimal || !tolerance) {
            draft.responses.clear();
            draft.right.clear();
            draft.skipReason = QStringLiteral("Die Zahl „%1“ lässt sich nicht lesen.")
                                   .arg(decimal ? toleranceText : value);
            return;
        }
        // The sign is dropped: a tolerance of "-0.5" becomes "0.5".
        if (tolerance->startsWith(QLatin1Char('-')))
            tolerance->remove(0, 1);
        draft.responses.append(QuestionKinds::NumberText({*decimal, *tolerance}));
        draft.right.append(true);
    }
    const Node *units = question.child(u"units");
    if (units && !units->all(u"unit").isEmpty())
        draft.notes.append(QStringLiteral("Die Einheiten der Frage werden nicht übernommen."));
}

void matching(const Node &question, const QString &format, QuestionDraft &draft)
{
    draft.kind = QuestionKind::Matching;
    for (const Node *sub : question.all(u"subquestion")) {
        QList<HtmlText::Picture> pictures;
        // The left side goes through the text's format; the right side below is taken as raw text.
        QString left = shownText(sub->textChild(), formatOf(*sub, format), &pictures);
        for (const HtmlText::Picture &picture : std::as_const(pictures))
            draft.notes.append(QStringLiteral("Das Bild „%1“ in einem Paar der Zuordnung wird nicht übernommen.")
                                   .arg(picture.source));
        const Node *answer = sub->child(u"answer");
        const QString right = answer ? answer->textChild().trimmed() : QString();
        // A row without a right side is dropped, noted only when its left side says something.
        if (right.isEmpty()) {
            if (!left.isEmpty())
                draft.notes.append(QStringLiteral("„%1“ hat in der Zuordnung kein Gegenstück und wird nicht "
                                                  "übernommen.")
                                       .arg(left));
            continue;
        }
        // The arrow separates the columns: one inside a text would split
        // it anew when the row is read.
        left.replace(QLatin1String("->"), QStringLiteral("→"));
        // A row is one line, so line breaks become spaces.
        left.replace(QLatin1Char('\n'), QLatin1Char(' '));
        draft.responses.append(QuestionKinds::PairText({left, right}));
        // A right side with an empty left side is kept as a response marked false.
        draft.right.append(!left.isEmpty());
    }
}

// The draft of one <question>; nothing for a category.
std::optional<QuestionDraft> draftOf(const Node &question, int line)
{
    // The line is set first, so a skip draft also points at its question.
    QuestionDraft draft;
    draft.line = line;
    const QString type = question.attribute("type").toLower();
    // A category element carries no question and yields no draft.
    if (type == QLatin1String("category"))
        return std::nullopt;
    if (type.isEmpty()) {
        draft.skipReason = QStringLiteral("Die Frage hat keinen Typ.");
        return draft;
    }
    // "match" is handled by the final else of the dispatch below, as matching.
    const bool known = type == QLatin1String("multichoice") || type == QLatin1String("truefalse")
        || type == QLatin1String("shortanswer") || type == QLatin1String("numerical")
        || type == QLatin1String("matching") || type == QLatin1String("match");
    if (!known) {
        draft.skipReason = typeName(type) + QStringLiteral(" wird nicht übernommen.");
        return draft;
    }

    const Node *questionText = question.child(u"questiontext");
    // The question text's format, html by default, is also the fallback for answers and
    // subquestions.
    const QString format = questionText ? formatOf(*questionText, QStringLiteral("html")) : QStringLiteral("html");
    QStringList carried;
    if (questionText) {
        draft.text = shownText(questionText->textChild(), format, &draft.pictures);
        carriedPictures(*questionText, draft, carried);
    }
    // Files of old exports: the picture beside the text.
    const QString oldName = question.childText(u"image");
    const Node *oldData = question.child(u"image_base64");
    // The old image only counts with both a name and data. Slashes become underscores so that the
    // name forms no folder; the file goes through carriedPictures by way of a made-up holder node
    // and is then listed as shown, with no alt text, so it stays carried.
    if (!oldName.isEmpty() && oldData) {
        Node file;
        file.name = QStringLiteral("file");
        QString name = oldName;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        file.attributes.append(QStringLiteral("name"), name);
        file.text = oldData->text;
        Node holder;
        holder.children.push_back(std::move(file));
        carriedPictures(holder, draft, carried);
        draft.pictures.append({name, QString()});
    }
    // Sources the question text actually shows; a carried name outside this set is removed.
    QSet<QString> referenced;
    for (const HtmlText::Picture &picture : std::as_const(draft.pictures))
        referenced.insert(picture.source);
    // After this loop carried holds only names the text refers to.
    for (const QString &unused : std::as_const(carried)) {
        if (referenced.contains(unused))
            continue;
        // One that could not be read was named already.
        if (draft.carried.value(unused).isNull()) {
            draft.carried.remove(unused);
            continue;
        }
        draft.notes.append(QStringLiteral("Das Bild „%1“ steht nicht im Fragetext und wird nicht übernommen.")
                               .arg(unused));
        draft.carried.remove(unused);
    }
    // The name stands in for a missing text, as the platform shows it.
    if (draft.text.trimmed().isEmpty()) {
        if (const Node *name = question.child(u"name"))
            draft.text = name->textChild().trimmed();
    }

    // Text and pictures are settled first; each type function only fills kind, responses, right
    // flags and notes.
    if (type == QLatin1String("multichoice"))
        multichoice(question, format, draft);
    else if (type == QLatin1String("truefalse"))
        truefalse(question, draft);
    else if (type == QLatin1String("shortanswer"))
        shortanswer(question, draft);
    else if (type == QLatin1String("numerical"))
        numerical(question, draft);
    else
        matching(question, format, draft);
    return draft;
}

QString xmlFault(const QXmlStreamReader &xml)
{
    // Premature end and raised errors get their own messages; any other fault is given by column,
    // the caller giving the line.
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("Die Datei endet, bevor alle Elemente geschlossen sind.");
    case QXmlStreamReader::CustomError: return xml.errorString();
    default: break;
    }
    return QStringLiteral("Spalte %1: Hier ist die Datei kein gültiges XML.").arg(xml.columnNumber());
}

// Whole: everything kept; TooDeep and TooLarge: read to the end but kept only in part; Broken: the
// reader stopped with an error or the document ended early.
enum class Reading { Whole, TooDeep, TooLarge, Broken };

// The parts of a question this reader looks at; feedback, hints, tags and
// whatever else a platform adds are read past without being kept.
bool kept(QStringView name)
{
    // Names alone decide, whatever the parent, so a <text> under any kept element is kept.
    static const QSet<QString> names = {
        QStringLiteral("name"),   QStringLiteral("questiontext"), QStringLiteral("text"),
        QStringLiteral("file"),   QStringLiteral("answer"),       QStringLiteral("single"),
        QStringLiteral("usecase"), QStringLiteral("subquestion"), QStringLiteral("tolerance"),
        QStringLiteral("units"),  QStringLiteral("unit"),         QStringLiteral("image"),
        QStringLiteral("image_base64"),
    };
    return names.contains(name.toString());
}

// Reads the element the reader stands at the start of, with the parts of
// it that are kept. An element nesting deeper than MaxDepth, or beyond
// MaxParts kept parts, is read to its end all the same, but not kept whole:
// memory stays in proportion to what a question can use.
Reading readElement(QXmlStreamReader &xml, Node &root)
{
    // Must be called with the reader at a StartElement; that element is kept whatever its name.
    root.name = xml.name().toString();
    root.attributes = xml.attributes();
    // Stack of the open kept elements. Only the innermost one's children ever grow, and no pointer
    // into that vector is held then, so a reallocation leaves every pointer here valid.
    std::vector<Node *> open{&root};
    // Elements read past inside the innermost kept one.
    int passing = 0;
    int parts = 0;
    Reading outcome = Reading::Whole;
    while (!open.empty()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // The reader keeps every open element; beyond any sense the
            // rest of the file is not read.
            if (open.size() + size_t(passing) >= size_t(MaxFileDepth)) {
                xml.raiseError(QStringLiteral("Die Elemente sind hier tiefer als %1 Ebenen verschachtelt.")
                                   .arg(MaxFileDepth));
                return Reading::Broken;
            }
            // E.g. the question itself is level 1; a start tag arriving with 16 levels open is
            // read past. TooDeep replaces an earlier TooLarge.
            if (open.size() + size_t(passing) >= size_t(MaxDepth)) {
                outcome = Reading::TooDeep;
                ++passing;
                break;
            }
            if (passing > 0) {
                ++passing;
                break;
            }
            if (!kept(xml.name())) {
                ++passing;
                break;
            }
            // Counts kept elements below the root for the whole question; the first one beyond
            // MaxParts is read past with its content.
            if (++parts > MaxParts) {
                if (outcome == Reading::Whole)
                    outcome = Reading::TooLarge;
                ++passing;
                break;
            }
            // A new child first, then a pointer to it as the innermost open element.
            open.back()->children.emplace_back();
            open.push_back(&open.back()->children.back());
            open.back()->name = xml.name().toString();
            open.back()->attributes = xml.attributes();
            break;
        case QXmlStreamReader::EndElement:
            // A read-past element always lies inside the open ones, so its end tag closes it
            // first; popping the root's end empties the stack and ends the loop.
            if (passing > 0)
                --passing;
            else
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Character data may come in several pieces, e.g. around entity references or CDATA,
            // so they are joined.
            if (passing == 0)
                open.back()->text += xml.text();
            break;
        case QXmlStreamReader::DTD:
            xml.raiseError(QStringLiteral("Eine Dokumenttypdefinition (DOCTYPE) liest LumoQuiz nicht."));
            return Reading::Broken;
        case QXmlStreamReader::Invalid:
        // Invalid means the reader has an error; EndDocument here means the element never closed.
        case QXmlStreamReader::EndDocument: return Reading::Broken;
        default: break;
        }
    }
    return outcome;
}

} // namespace

// Cheap check of whether text is Moodle XML: skips white space, a byte order mark, declarations,
// processing instructions, comments and a DOCTYPE with its bracketed subset, then wants a <quiz
// root tag.
bool Looks(const QString &text)
{
    qsizetype at = 0;
    const qsizetype n = text.size();
    auto skipTo = [&](QStringView close) {
        const qsizetype end = text.indexOf(close, at);
        // An unterminated construct moves to the end, so the check fails.
        at = end < 0 ? n : end + close.size();
    };
    for (;;) {
        while (at < n && (text.at(at).isSpace() || text.at(at) == QChar(0xFEFF)))
            ++at;
        const QStringView rest = QStringView(text).mid(at);
        if (rest.startsWith(u"<?"))
            skipTo(u"?>");
        else if (rest.startsWith(u"<!--"))
            skipTo(u"-->");
        else if (rest.startsWith(u"<!DOCTYPE")) {
            const qsizetype bracket = text.indexOf(QLatin1Char('['), at);
            const qsizetype close = text.indexOf(QLatin1Char('>'), at);
            if (bracket >= 0 && (close < 0 || bracket < close))
                skipTo(u"]");
            skipTo(u">");
        } else
            break;
    }
    const QStringView rest = QStringView(text).mid(at);
    if (!rest.startsWith(u"<quiz"))
        return false;
    // "<quiz>" and "<quiz " pass; "<quizzes>" and a bare "<quiz" at the end do not.
    return rest.size() > 5 && (rest.at(5).isSpace() || rest.at(5) == u'>' || rest.at(5) == u'/');
}

QList<QuestionDraft> Read(const QString &text)
{
    QList<QuestionDraft> drafts;
    QXmlStreamReader xml(text);
    // Nothing a document type declares is expanded, however little.
    xml.setEntityExpansionLimit(0);
    // Before the first draft a fault is thrown with its line; after it, a trailing skip draft
    // keeps the drafts already read.
    auto broken = [&](int line) {
        const QString why = xmlFault(xml);
        if (drafts.isEmpty())
            throw QuestionTextError(line, why);
        QuestionDraft rest;
        rest.line = line;
        rest.skipReason = why + QStringLiteral(" Was danach folgt, wird nicht gelesen.");
        drafts.append(rest);
    };

    // Up to the root, which must be <quiz>.
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            break;
        if (token == QXmlStreamReader::DTD)
            xml.raiseError(QStringLiteral("Eine Dokumenttypdefinition (DOCTYPE) liest LumoQuiz nicht."));
        // A document without any element gets its own message; every other fault goes through
        // broken, which throws here as no draft exists yet.
        if (xml.hasError() || token == QXmlStreamReader::EndDocument) {
            if (!xml.hasError())
                throw QuestionTextError(int(xml.lineNumber()), QStringLiteral("Die Datei enthält kein XML-Element."));
            broken(int(xml.lineNumber()));
            return drafts;
        }
    }
    if (xml.name() != QLatin1String("quiz"))
        throw QuestionTextError(int(xml.lineNumber()),
                                QStringLiteral("Das erste Element ist <%1>, nicht <quiz> wie in Moodle-XML.")
                                    .arg(xml.name().toString()));

    // readElement consumes each child of <quiz> to its own end tag, so an end tag met here can
    // only be </quiz>.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::EndDocument)
            break; // </quiz>
        if (token == QXmlStreamReader::Invalid) {
            broken(int(xml.lineNumber()));
            return drafts;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Taken at the start tag, before reading, so skip drafts point at where the question
        // begins.
        const int line = int(xml.lineNumber());
        Node node;
        const Reading reading = readElement(xml, node);
        if (reading == Reading::Broken) {
            broken(int(xml.lineNumber()));
            return drafts;
        }
        // Elements other than questions are read whole and then dropped.
        if (node.name != QLatin1String("question"))
            continue;
        // A question kept only in part becomes a skip draft, never a partial one.
        if (reading == Reading::TooDeep || reading == Reading::TooLarge) {
            QuestionDraft whole;
            whole.line = line;
            whole.skipReason = reading == Reading::TooDeep
                ? QStringLiteral("Die Frage ist tiefer als %1 Ebenen verschachtelt.").arg(MaxDepth)
                : QStringLiteral("Die Frage hat mehr als %1 Teile.").arg(MaxParts);
            drafts.append(whole);
            continue;
        }
        if (std::optional<QuestionDraft> draft = draftOf(node, line))
            drafts.append(std::move(*draft));
    }
    // A fault still pending after the loop becomes the trailing skip draft, or the thrown error
    // when nothing was read.
    if (xml.hasError())
        broken(int(xml.lineNumber()));
    return drafts;
}

} // namespace MoodleXmlFormat

} // namespace lumo
