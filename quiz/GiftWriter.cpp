/*
 * Turns LumoQuiz questions into GIFT text for a platform's question bank, and lists the pictures
 * that text names. Write walks the questions once. For each question it takes the shown responses
 * and decides whether the stem and answers must go as [html]. It then writes a "::title::" prefix
 * and the stem, followed by either weighted multiple-choice lines or, for the other kinds, the
 * braces from kindAnswers. Every written piece passes through GiftFormat::Escape, so the "#" of
 * htmlOf's character references is escaped too; GiftFormat's reader undoes that before the HTML is
 * read.
 */
#include "quiz/GiftWriter.h"

#include "quiz/GiftFormat.h"
#include "quiz/HtmlText.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuestionRecord.h"

#include <QSet>
#include <QUrl>

namespace lumo {

namespace GiftWriter {

namespace {

// Every line ends with CR LF, and a question ends with an empty line, the blank line GiftFormat's
// reader splits questions at.
const QString CRLF = QStringLiteral("\r\n");

// The responses the page shows.
QList<int> shownSlots(const Question &question)
{
    // The walk stops at the first empty response, so a filled response after an empty one is not
    // written.
    QList<int> shown;
    for (int slot = 0; slot < question.responseCount; ++slot) {
        if (question.responses[slot].isEmpty())
            break;
        shown.append(slot);
    }
    return shown;
}

QString oneLine(const QString &text)
{
    QString line = QuestionRecord::ShownText(text);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// HTML of a text; a leading "[" or "%" as a reference, so that it is not
// read as a format marker or a weight.
QString htmlOf(const QString &text)
{
    // A GIFT text or answer starting "[" would be taken for a format marker such as [plain], and
    // an answer starting "%" for a weight. The references "&#91;" and "&#37;" show the same
    // character but avoid both readings.
    QString html = HtmlText::FromPlain(text);
    if (html.startsWith(QLatin1Char('[')))
        html.replace(0, 1, QStringLiteral("&#91;"));
    else if (html.startsWith(QLatin1Char('%')))
        html.replace(0, 1, QStringLiteral("&#37;"));
    return html;
}

bool needsHtml(const QString &text, bool isResponse)
{
    // A plain text with any of these characters, a leading "[" or (for responses) a leading "%"
    // cannot stay plain. It has to go as HTML, where htmlOf can encode them.
    static const QString htmlCharacters = QStringLiteral("<>&\n");
    for (const QChar c : text) {
        if (htmlCharacters.contains(c))
            return true;
    }
    return text.startsWith(QLatin1Char('[')) || (isResponse && text.startsWith(QLatin1Char('%')));
}

// The answers of the kinds beside multiple choice, in GIFT's forms: {TRUE},
// {=Paris =paris}, {#3.14:0.01} or {#=56 =56:0.1}, {=Hund -> bellt = -> quakt}.
QString kindAnswers(const Question &question, QuestionKind kind, bool html)
{
    // Matching's right items skip this and are only escaped, so with html set they stay plain
    // text.
    auto text = [html](const QString &t) { return GiftFormat::Escape(html ? htmlOf(t) : t); };
    const QStringList listed = QuestionKinds::Listed(question);
    QString out;
    switch (kind) {
    case QuestionKind::TrueFalse:
        return question.correct[0] ? QStringLiteral("{TRUE}") : QStringLiteral("{FALSE}");
    case QuestionKind::ShortAnswer:
        for (const QString &answer : listed)
            out += QLatin1Char('\t') + QStringLiteral("=") + text(oneLine(answer).trimmed()) + CRLF;
        break;
    case QuestionKind::Number: {
        QStringList values;
        for (const QString &answer : listed) {
            if (const auto number = QuestionKinds::ReadNumber(answer))
                values.append(number->tolerance == QLatin1String("0") ? number->value
                                                                      : number->value + QLatin1Char(':') + number->tolerance);
        }
        if (values.size() == 1)
            return QStringLiteral("{#") + values.first() + QLatin1Char('}');
        // With several values the text starts "#", so the final assembly adds no CR LF after "{".
        // That gives "{#", then the lines "\t=56" and "\t=56:0.1", then "}", as GIFT's
        // multi-answer numeric form.
        out = QStringLiteral("#") + CRLF;
        for (const QString &value : std::as_const(values))
            out += QLatin1Char('\t') + QStringLiteral("=") + value + CRLF;
        break;
    }
    case QuestionKind::Matching:
        for (const QString &line : listed) {
            if (const auto pair = QuestionKinds::ReadPair(line)) {
                // The right item is plain text on the platforms.
                out += QLatin1Char('\t') + QStringLiteral("=") + (pair->left.isEmpty() ? QString() : text(pair->left))
                    + QStringLiteral(" -> ") + GiftFormat::Escape(pair->right) + CRLF;
            }
        }
        break;
    case QuestionKind::MultipleChoice:
        break;
    }
    return QStringLiteral("{") + (out.startsWith(QLatin1Char('#')) ? QString() : CRLF) + out + QLatin1Char('}');
}

} // namespace

QString PicturesNote(const QStringList &pictures)
{
    if (pictures.isEmpty())
        return {};
    // For the pictures ["a.png", "b.png"] the heading is followed by the lines "  a.png" and "
    // b.png", each started by CR LF.
    QString note = QStringLiteral("Laden Sie diese Bilder mit in die Fragensammlung hoch:");
    for (const QString &picture : pictures)
        note += CRLF + QStringLiteral("  ") + picture;
    return note;
}

QString Share(int parts)
{
    static const char *const shares[] = {"100",     "50",       "33.33333", "25",       "20",
                                         "16.66667", "14.28571", "12.5",     "11.11111", "10"};
    // Entry parts-1 of the table; 3 gives "33.33333". The clamp keeps the index within the ten
    // entries.
    return QString::fromLatin1(shares[std::clamp(parts, 1, 10) - 1]);
}

Written Write(const QList<Question> &questions)
{
    Written written;
    QSet<QString> listed;
    int number = 0;
    for (const Question &question : questions) {
        ++number;
        const QuestionKind kind = QuestionKinds::Shown(question);
        const QString text = QuestionRecord::ShownText(question.question).trimmed();
        const QList<int> shown = shownSlots(question);
        QStringList responses;
        int right = 0;
        // For multiple choice the responses below can still switch this on.
        bool html = !question.image.trimmed().isEmpty() || needsHtml(text, false);
        for (const int slot : shown) {
            responses.append(oneLine(question.responses[slot]).trimmed());
            html = html || needsHtml(responses.last(), true);
            right += question.correct[slot] ? 1 : 0;
        }
        // A kind's answers are its items, read from the same columns.
        if (kind == QuestionKind::ShortAnswer || kind == QuestionKind::Matching) {
            // Short-answer and matching items come from QuestionKinds::Listed, not from the shown
            // responses, so the decision is made again from them. For matching only the left side
            // counts, because kindAnswers writes the right side plain.
            html = !question.image.trimmed().isEmpty() || needsHtml(text, false);
            for (const QString &answer : QuestionKinds::Listed(question)) {
                const auto pair = kind == QuestionKind::Matching ? QuestionKinds::ReadPair(answer) : std::nullopt;
                html = html || needsHtml(pair ? pair->left : oneLine(answer).trimmed(), true);
            }
        } else if (kind != QuestionKind::MultipleChoice) {
            // True/false and numeric answers are written without text, so only the stem and the
            // picture matter.
            html = !question.image.trimmed().isEmpty() || needsHtml(text, false);
        }

        // Escaping keeps a ":" in the title from ending the "::" pair early.
        written.text += QStringLiteral("::") + GiftFormat::Escape(QuestionRecord::Title(text, number)) + QStringLiteral("::");
        if (html) {
            QString body = htmlOf(text);
            const QString picture = QuestionRecord::GetFileTitle(question.image.trimmed());
            if (!picture.isEmpty()) {
                if (!body.isEmpty())
                    body += QStringLiteral("<br>");
                // The name is percent-encoded after the platform's file prefix, which HtmlText's
                // pictureSource decodes again on reading. The alt text goes through FromPlain, so
                // a '"' in it cannot end the attribute.
                body += QStringLiteral("<img src=\"@@PLUGINFILE@@/")
                    + QString::fromLatin1(QUrl::toPercentEncoding(picture)) + QStringLiteral("\" alt=\"")
                    + HtmlText::FromPlain(oneLine(question.imageAlt).trimmed()) + QStringLiteral("\">");
                // Each once, looked up in a set: a bank may name thousands.
                if (!listed.contains(picture)) {
                    listed.insert(picture);
                    // The set keeps each file name once while the list keeps the order of first
                    // use.
                    written.pictures.append(picture);
                }
            }
            written.text += QStringLiteral("[html]") + GiftFormat::Escape(body);
        } else {
            written.text += GiftFormat::Escape(text);
        }
        if (kind != QuestionKind::MultipleChoice) {
            written.text += QLatin1Char(' ') + kindAnswers(question, kind, html) + CRLF + CRLF;
            continue;
        }
        written.text += QStringLiteral(" {") + CRLF;

        const int wrong = int(responses.size()) - right;
        for (qsizetype i = 0; i < responses.size(); ++i) {
            const bool correct = question.correct[shown.at(i)];
            QString marker;
            // Weights of the markers. With none right, every response is "~". With exactly one
            // right among several, it is "=" and the rest "~". Otherwise the right ones share 100
            // % and the wrong ones -100 %. Example: four responses with two right give "~%50%"
            // twice and "~%-50%" twice; a single response that is right gets "~%100%".
            if (right == 0)
                marker = QStringLiteral("~");
            else if (right == 1 && responses.size() > 1)
                marker = correct ? QStringLiteral("=") : QStringLiteral("~");
            else if (correct)
                marker = QStringLiteral("~%") + Share(right) + QLatin1Char('%');
            else
                marker = QStringLiteral("~%-") + Share(wrong) + QLatin1Char('%');
            written.text += QLatin1Char('\t') + marker
                + GiftFormat::Escape(html ? htmlOf(responses.at(i)) : responses.at(i)) + CRLF;
        }
        written.text += QLatin1Char('}') + CRLF + CRLF;
    }
    return written;
}

} // namespace GiftWriter

} // namespace lumo
