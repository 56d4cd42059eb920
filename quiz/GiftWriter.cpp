#include "quiz/GiftWriter.h"

#include "quiz/GiftFormat.h"
#include "quiz/HtmlText.h"
#include "quiz/QuestionRecord.h"

#include <QUrl>

namespace lumo {

namespace GiftWriter {

namespace {

const QString CRLF = QStringLiteral("\r\n");
constexpr int TitleLength = 40;

// The responses the page shows.
QList<int> shownSlots(const Question &question)
{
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

QString titleOf(const QString &text, int number)
{
    QString title = text.section(QLatin1Char('\n'), 0, 0).simplified();
    if (title.size() > TitleLength) {
        const qsizetype cut = title.lastIndexOf(QLatin1Char(' '), TitleLength);
        title = title.left(cut > TitleLength / 2 ? cut : TitleLength) + QChar(0x2026);
    }
    return title.isEmpty() ? QStringLiteral("Frage %1").arg(number) : title;
}

// HTML of a text; a leading "[" or "%" as a reference, so that it is not
// read as a format marker or a weight.
QString htmlOf(const QString &text)
{
    QString html = HtmlText::FromPlain(text);
    if (html.startsWith(QLatin1Char('[')))
        html.replace(0, 1, QStringLiteral("&#91;"));
    else if (html.startsWith(QLatin1Char('%')))
        html.replace(0, 1, QStringLiteral("&#37;"));
    return html;
}

bool needsHtml(const QString &text, bool isResponse)
{
    static const QString htmlCharacters = QStringLiteral("<>&\n");
    for (const QChar c : text) {
        if (htmlCharacters.contains(c))
            return true;
    }
    return text.startsWith(QLatin1Char('[')) || (isResponse && text.startsWith(QLatin1Char('%')));
}

} // namespace

QString PicturesNote(const QStringList &pictures)
{
    if (pictures.isEmpty())
        return {};
    QString note = QStringLiteral("Laden Sie diese Bilder mit in die Fragensammlung hoch:");
    for (const QString &picture : pictures)
        note += CRLF + QStringLiteral("  ") + picture;
    return note;
}

QString Share(int parts)
{
    static const char *const shares[] = {"100",     "50",       "33.33333", "25",       "20",
                                         "16.66667", "14.28571", "12.5",     "11.11111", "10"};
    return QString::fromLatin1(shares[std::clamp(parts, 1, 10) - 1]);
}

Written Write(const QList<Question> &questions)
{
    Written written;
    int number = 0;
    for (const Question &question : questions) {
        ++number;
        const QString text = QuestionRecord::ShownText(question.question).trimmed();
        const QList<int> shown = shownSlots(question);
        QStringList responses;
        int right = 0;
        bool html = !question.image.trimmed().isEmpty() || needsHtml(text, false);
        for (const int slot : shown) {
            responses.append(oneLine(question.responses[slot]).trimmed());
            html = html || needsHtml(responses.last(), true);
            right += question.correct[slot] ? 1 : 0;
        }

        written.text += QStringLiteral("::") + GiftFormat::Escape(titleOf(text, number)) + QStringLiteral("::");
        if (html) {
            QString body = htmlOf(text);
            const QString picture = QuestionRecord::GetFileTitle(question.image.trimmed());
            if (!picture.isEmpty()) {
                if (!body.isEmpty())
                    body += QStringLiteral("<br>");
                body += QStringLiteral("<img src=\"@@PLUGINFILE@@/")
                    + QString::fromLatin1(QUrl::toPercentEncoding(picture)) + QStringLiteral("\" alt=\"")
                    + HtmlText::FromPlain(oneLine(question.imageAlt).trimmed()) + QStringLiteral("\">");
                if (!written.pictures.contains(picture))
                    written.pictures.append(picture);
            }
            written.text += QStringLiteral("[html]") + GiftFormat::Escape(body);
        } else {
            written.text += GiftFormat::Escape(text);
        }
        written.text += QStringLiteral(" {") + CRLF;

        const int wrong = int(responses.size()) - right;
        for (qsizetype i = 0; i < responses.size(); ++i) {
            const bool correct = question.correct[shown.at(i)];
            QString marker;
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
