/*
 * Turns questions into one Moodle XML text built in a single string: a header, then for each
 * question a numbered comment, its <question> with name, HTML text, picture and fixed grading
 * fields, then the answers its kind needs. Pictures are read and Base64-encoded through carry,
 * cached by resolved path so a picture shown by several questions is read once. A picture that
 * cannot be carried leaves its question without image and adds a sentence to the result. The
 * helpers above Write decide how each value is escaped: dropped characters, CDATA, or entities.
 */
#include "quiz/MoodleXmlWriter.h"

#include "document/PictureFile.h"
#include "document/PictureNames.h"
#include "platform/FileKind.h"
#include "quiz/GiftWriter.h"
#include "quiz/HtmlText.h"
#include "quiz/MoodleXmlFormat.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuestionRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace lumo {

namespace MoodleXmlWriter {

namespace {

// Characters XML 1.0 cannot carry at all (control characters, lone
// surrogates, U+FFFE and U+FFFF) are left out.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole and the index skips its low half; a surrogate
        // without its partner falls to the next branch and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != u'\t' && u != u'\n')) {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

QString cdata(const QString &text)
{
    QString inside = xmlSafe(text);
    // A "]]>" inside would close the section early, so the section is ended after "]]" and
    // reopened before ">": "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
    inside.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + inside + QStringLiteral("]]>");
}

// As the platform writes a text: in CDATA where it holds a character XML
// would read, else as it is.
QString textValue(const QString &text)
{
    // Any one markup character sends the whole text into CDATA; text without them needs no
    // escaping at all.
    for (const QChar c : text) {
        if (c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'')
            return cdata(text);
    }
    return xmlSafe(text);
}

// The ampersand is replaced first so the entities added after it are not escaped again; values
// stand in double quotes, so an apostrophe stays as it is.
QString attributeValue(const QString &text)
{
    QString out = xmlSafe(text);
    out.replace(u'&', QLatin1String("&amp;"));
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    out.replace(u'"', QLatin1String("&quot;"));
    return out;
}

// Answers and alt texts must fit one line: the shown text with its line breaks turned into spaces
// and its ends trimmed.
QString oneLine(const QString &text)
{
    QString line = QuestionRecord::ShownText(text);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed();
}

void text(QString &out, int indent, const QString &value)
{
    // Indent counts levels of two spaces: level 3 gives six.
    out += QString(indent * 2, u' ') + QStringLiteral("<text>") + value + QStringLiteral("</text>\n");
}

// <feedback>, <generalfeedback> and the like, empty.
void emptyText(QString &out, int indent, const QString &element, const QString &format = QStringLiteral("html"))
{
    // Written as an element with a format attribute around an empty <text></text>.
    const QString pad(indent * 2, u' ');
    out += pad + u'<' + element + QStringLiteral(" format=\"") + format + QStringLiteral("\">\n");
    text(out, indent + 1, QString());
    out += pad + QStringLiteral("</") + element + QStringLiteral(">\n");
}

// Each answer sits at level 2 with its text and empty feedback at level 3; extra goes just before
// the closing tag, as the <tolerance> of a number does.
void answer(QString &out, const QString &fraction, const QString &format, const QString &value,
            const QString &extra = QString())
{
    out += QStringLiteral("    <answer fraction=\"") + fraction + QStringLiteral("\" format=\"") + format
        + QStringLiteral("\">\n");
    text(out, 3, value);
    emptyText(out, 3, QStringLiteral("feedback"));
    out += extra;
    out += QStringLiteral("    </answer>\n");
}

void combinedFeedback(QString &out)
{
    // The three combined feedback elements, empty, which multichoice and matching both write.
    for (const char *field : {"correctfeedback", "partiallycorrectfeedback", "incorrectfeedback"})
        emptyText(out, 2, QString::fromLatin1(field));
}

// A picture's bytes as Base64 once, however many questions show it; or
// why it cannot be carried.
struct Carried
{
    QString base64;
    QString problem;
};

// Checks run from cheapest to costliest: not a regular file, missing, refused by PictureFile, too
// large by its recorded size, not openable, and only then read.
Carried carry(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    if (const QString kind = FileKind::Special(file); !kind.isEmpty())
        return {QString(), QStringLiteral("Das Bild „%1“ ist keine Bilddatei, sondern %2.").arg(name, kind)};
    QFileInfo info(file);
    if (!info.exists())
        return {QString(), QStringLiteral("Das Bild „%1“ fehlt.").arg(name)};
    if (const auto refusal = PictureFile::Refusal(file))
        return {QString(), QStringLiteral("Das Bild „%1“ ist %2.").arg(name, *refusal)};
    if (info.size() > MoodleXmlFormat::MaxPictureBytes)
        return {QString(), QStringLiteral("Das Bild „%1“ ist größer als %2 MB.")
                               .arg(name)
                               .arg(MoodleXmlFormat::MaxPictureBytes / (1024 * 1024))};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {QString(), QStringLiteral("Das Bild „%1“ ist nicht lesbar: %2").arg(name, in.errorString())};
    // One byte more than the limit is read, so a file that grew after the size check is still
    // caught as too large.
    const QByteArray bytes = in.read(MoodleXmlFormat::MaxPictureBytes + 1);
    if (bytes.size() > MoodleXmlFormat::MaxPictureBytes)
        return {QString(), QStringLiteral("Das Bild „%1“ ist größer als %2 MB.")
                               .arg(name)
                               .arg(MoodleXmlFormat::MaxPictureBytes / (1024 * 1024))};
    // Base64 is plain ASCII, so Latin-1 converts it without loss.
    return {QString::fromLatin1(bytes.toBase64()), QString()};
}

} // namespace

Written Write(const QList<Question> &questions, const QString &documentFolder)
{
    Written written;
    QHash<QString, Carried> pictures;
    QString out;
    // About 1200 characters are reserved per question, capped at 2^28 so the cast to int stays in
    // range.
    out.reserve(int(std::min<qsizetype>(questions.size() * 1200, 1 << 28)));
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
    // 1-based over all questions, used in the comment marker, the default name and the problem
    // sentences.
    int number = 0;
    for (const Question &question : questions) {
        ++number;
        const QuestionKind kind = QuestionKinds::Shown(question);
        const QString shown = QuestionRecord::ShownText(question.question).trimmed();
        QString type;
        switch (kind) {
        case QuestionKind::MultipleChoice: type = QStringLiteral("multichoice"); break;
        case QuestionKind::TrueFalse: type = QStringLiteral("truefalse"); break;
        case QuestionKind::ShortAnswer: type = QStringLiteral("shortanswer"); break;
        case QuestionKind::Number: type = QStringLiteral("numerical"); break;
        case QuestionKind::Matching: type = QStringLiteral("matching"); break;
        }

        // The text, and the picture it shows.
        QString html = QStringLiteral("<p>") + HtmlText::FromPlain(shown) + QStringLiteral("</p>");
        QString file;
        const QString stored = question.image.trimmed();
        if (!stored.isEmpty()) {
            const QString path = QuestionRecord::PictureFile(stored, documentFolder);
            // The cache holds failures too, so a missing picture is checked once but named for
            // every question that shows it.
            auto it = pictures.constFind(path);
            if (it == pictures.constEnd())
                it = pictures.insert(path, carry(path));
            if (!it->problem.isEmpty()) {
                written.pictureProblems.append(QStringLiteral("Frage %1: %2").arg(number).arg(it->problem));
            } else {
                // The same safe name is percent-encoded in the src and escaped in the file's name
                // attribute, so the text's @@PLUGINFILE@@ reference and the carried file stay
                // paired.
                const QString name = PictureNames::SafeName(QuestionRecord::GetFileTitle(stored));
                html += QStringLiteral("<p><img src=\"@@PLUGINFILE@@/")
                    + QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral("\" alt=\"")
                    + HtmlText::FromPlain(oneLine(question.imageAlt)) + QStringLiteral("\"></p>");
                file = QStringLiteral("      <file name=\"") + attributeValue(name)
                    + QStringLiteral("\" path=\"/\" encoding=\"base64\">") + it->base64 + QStringLiteral("</file>\n");
            }
        }

        out += QStringLiteral("<!-- question: %1  -->\n").arg(number);
        out += QStringLiteral("  <question type=\"") + type + QStringLiteral("\">\n");
        out += QStringLiteral("    <name>\n");
        text(out, 3, textValue(QuestionRecord::Title(shown, number)));
        out += QStringLiteral("    </name>\n");
        out += QStringLiteral("    <questiontext format=\"html\">\n");
        // The whole HTML, picture included, goes into one CDATA text regardless of its characters.
        text(out, 3, cdata(html));
        out += file;
        out += QStringLiteral("    </questiontext>\n");
        emptyText(out, 2, QStringLiteral("generalfeedback"));
        out += QStringLiteral("    <defaultgrade>1.0000000</defaultgrade>\n");
        // True or false loses all marks on a second try; every other kind loses a third.
        out += kind == QuestionKind::TrueFalse ? QStringLiteral("    <penalty>1.0000000</penalty>\n")
                                               : QStringLiteral("    <penalty>0.3333333</penalty>\n");
        out += QStringLiteral("    <hidden>0</hidden>\n");
        out += QStringLiteral("    <idnumber></idnumber>\n");

        const QStringList listed = QuestionKinds::Listed(question);
        switch (kind) {
        case QuestionKind::MultipleChoice: {
            int right = 0;
            for (qsizetype i = 0; i < listed.size(); ++i)
                right += question.correct[i] ? 1 : 0;
            const int wrong = int(listed.size()) - right;
            // With no right answer or one, <single> is true; only two or more right answers make
            // it false.
            out += QStringLiteral("    <single>") + (right > 1 ? QStringLiteral("false") : QStringLiteral("true"))
                + QStringLiteral("</single>\n");
            out += QStringLiteral("    <shuffleanswers>true</shuffleanswers>\n");
            out += QStringLiteral("    <answernumbering>abc</answernumbering>\n");
            out += QStringLiteral("    <showstandardinstruction>0</showstandardinstruction>\n");
            combinedFeedback(out);
            for (qsizetype i = 0; i < listed.size(); ++i) {
                // With one right answer it gets 100 and the others 0; with three right of five,
                // each right one gets Share(3) and each wrong one the negated Share(2).
                QString fraction = QStringLiteral("0");
                if (question.correct[i])
                    fraction = right > 1 ? GiftWriter::Share(right) : QStringLiteral("100");
                else if (right > 1)
                    fraction = QLatin1Char('-') + GiftWriter::Share(wrong);
                answer(out, fraction, QStringLiteral("html"), textValue(HtmlText::FromPlain(oneLine(listed.at(i)))));
            }
            break;
        }
        case QuestionKind::TrueFalse: {
            // The first tick says whether "true" is the right answer; the two answers always get
            // opposite fractions.
            const bool isTrue = question.correct[0];
            answer(out, isTrue ? QStringLiteral("100") : QStringLiteral("0"), QStringLiteral("moodle_auto_format"),
                   QStringLiteral("true"));
            answer(out, isTrue ? QStringLiteral("0") : QStringLiteral("100"), QStringLiteral("moodle_auto_format"),
                   QStringLiteral("false"));
            break;
        }
        case QuestionKind::ShortAnswer:
            // The case flag decides whether the platform compares answers with case.
            out += QStringLiteral("    <usecase>") + (question.caseSensitive ? u'1' : u'0')
                + QStringLiteral("</usecase>\n");
            for (const QString &item : listed)
                answer(out, QStringLiteral("100"), QStringLiteral("moodle_auto_format"), textValue(oneLine(item)));
            break;
        case QuestionKind::Number:
            for (const QString &item : listed) {
                // An item that does not read as a number is passed over without note; the other
                // items are still written.
                const auto value = QuestionKinds::ReadNumber(item);
                if (!value)
                    continue;
                answer(out, QStringLiteral("100"), QStringLiteral("moodle_auto_format"), value->value,
                       QStringLiteral("      <tolerance>") + value->tolerance + QStringLiteral("</tolerance>\n"));
            }
            // Unit grading is written with fixed values, as the platform's own export does for
            // numbers without units.
            out += QStringLiteral("    <unitgradingtype>0</unitgradingtype>\n");
            out += QStringLiteral("    <unitpenalty>0.1000000</unitpenalty>\n");
            out += QStringLiteral("    <showunits>3</showunits>\n");
            out += QStringLiteral("    <unitsleft>0</unitsleft>\n");
            break;
        case QuestionKind::Matching:
            out += QStringLiteral("    <shuffleanswers>true</shuffleanswers>\n");
            combinedFeedback(out);
            for (const QString &item : listed) {
                const auto pair = QuestionKinds::ReadPair(item);
                if (!pair)
                    continue;
                out += QStringLiteral("    <subquestion format=\"html\">\n");
                // A pair with an empty left side becomes a subquestion with empty text, which the
                // platform treats as an extra right item.
                text(out, 3, pair->left.isEmpty() ? QString() : textValue(HtmlText::FromPlain(pair->left)));
                out += QStringLiteral("      <answer>\n");
                text(out, 4, textValue(pair->right));
                out += QStringLiteral("      </answer>\n");
                out += QStringLiteral("    </subquestion>\n");
            }
            break;
        }
        out += QStringLiteral("  </question>\n");
    }
    out += QStringLiteral("</quiz>\n");
    // Encoding happens once at the end; characters XML cannot carry were already dropped by
    // xmlSafe.
    written.xml = out.toUtf8();
    return written;
}

} // namespace MoodleXmlWriter

} // namespace lumo
