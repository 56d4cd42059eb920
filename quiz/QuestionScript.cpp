#include "quiz/QuestionScript.h"

#include "document/EncodeHtml.h"
#include "document/PictureNames.h"
#include "platform/LumoError.h"
#include "document/QuestionRows.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuestionRecord.h"

namespace lumo {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A text inside one of the script's double-quoted string literals. The
// export form is all numeric references already. The preview form keeps
// backslashes and single line ends, which would change or end the literal,
// so they become references too; the page shows them the same.
QString literalText(const QString &text, int mode)
{
    QString out = EncodeHtml(text, mode);
    if (mode == EncodeHtmlEntities) {
        out.replace(QLatin1Char('\\'), QLatin1String("&#92;"));
        out.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
        out.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
        out.replace(QChar(0x2028), QLatin1String("&#8232;"));
        out.replace(QChar(0x2029), QLatin1String("&#8233;"));
    }
    return out;
}

} // namespace

QString QuestionScript::TrialPiece(const QString &flags)
{
    return QString::number(QuestionRecord::BinaryToDecimal(flags), 8);
}

QString QuestionScript::ImageSource(const QString &pictureName, bool PreviewMode)
{
    QString name = pictureName;
    if (PreviewMode)
        name.prepend(QString::fromUtf16(PreviewImagePrefix));
    // The name stands in a string literal and is used as a relative address;
    // the few characters that would end the literal or cut the address are
    // escaped, every ordinary file name passes unchanged.
    QString out;
    out.reserve(name.size());
    for (const QChar c : std::as_const(name)) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '<': out += QLatin1String("\\x3C"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        case '%': out += QLatin1String("%25"); break;
        case '#': out += QLatin1String("%23"); break;
        case '?': out += QLatin1String("%3F"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString QuestionScript::ToHtml(const QList<Question> &questions, bool PreviewMode)
{
    return withErrorTag(u" ucQuestions.ToHTML.", [&] {
        const int mode = PreviewMode ? EncodeHtmlEntities : EncodeHtmlNumeric;
        QStringList images;
        for (const Question &question : questions)
            images.append(question.image);
        const PictureNames pictures(images);
        QString script;
        QString trial;
        script += QLatin1String("function showExercise() {") + CRLF;
        script += QLatin1String("var q;");
        for (const Question &question : questions) {
            const QuestionKind kind = QuestionKinds::Shown(question);
            // Multiple choice hands every response up to the first empty one
            // to the page, which shows as many as the count says; the other
            // kinds only those the editor shows.
            QStringList listed;
            if (kind == QuestionKind::MultipleChoice) {
                for (int slot = 0; slot < Question::ResponseSlots && !question.responses[slot].isEmpty(); ++slot)
                    listed.append(question.responses[slot]);
            } else {
                listed = QuestionKinds::Listed(question);
            }
            script += QLatin1String("q=new lumo.mcq.Question(\"");
            script += literalText(question.question, mode);
            script += QLatin1String("\",");
            // A kind's count is its items; multiple choice passes what the
            // document says.
            script += kind == QuestionKind::MultipleChoice ? QString::number(question.storedResponseCount)
                : kind == QuestionKind::TrueFalse          ? QStringLiteral("2")
                                                           : QString::number(listed.size());
            script += QLatin1String(");");

            if (!question.image.isEmpty()) {
                script += QLatin1String("q.image=\"");
                script += ImageSource(pictures.Name(question.image), PreviewMode);
                script += QLatin1String("\";");
                const QString alt = question.imageAlt.trimmed();
                if (!alt.isEmpty()) {
                    script += QLatin1String("q.alt=\"");
                    script += literalText(alt, mode);
                    script += QLatin1String("\";");
                }
            }
            if (kind != QuestionKind::MultipleChoice)
                script += QStringLiteral("q.kind=%1;").arg(int(kind));
            if (kind == QuestionKind::ShortAnswer && question.caseSensitive)
                script += QLatin1String("q.cs=1;");

            QString flags;
            if (kind == QuestionKind::TrueFalse) {
                // The page's own "Wahr" and "Falsch"; which is right travels
                // in the trial code.
                flags += question.correct[0] ? QLatin1Char('1') : QLatin1Char('0');
                flags += question.correct[1] ? QLatin1Char('1') : QLatin1Char('0');
            }
            for (int slot = 0; kind != QuestionKind::TrueFalse && slot < listed.size(); ++slot) {
                flags += question.correct[slot] ? QLatin1Char('1') : QLatin1Char('0');
                if (kind == QuestionKind::Number) {
                    // The page compares decimal texts; a value it cannot
                    // read is left out (the editor notes it).
                    if (const auto number = QuestionKinds::ReadNumber(listed[slot]))
                        script += QStringLiteral("q.addResponse(\"%1:%2\");").arg(number->value, number->tolerance);
                } else if (kind == QuestionKind::Matching) {
                    if (const auto pair = QuestionKinds::ReadPair(listed[slot])) {
                        script += QLatin1String("q.addPair(\"");
                        script += literalText(pair->left, mode);
                        script += QLatin1String("\",\"");
                        script += literalText(pair->right, mode);
                        script += QLatin1String("\");");
                    }
                } else {
                    script += QLatin1String("q.addResponse(\"");
                    script += literalText(listed[slot], mode);
                    script += QLatin1String("\");");
                }
            }

            trial += TrialPiece(flags);
            trial += QLatin1Char('8');
            script += QLatin1String("lumo.mcq.addPage(q);");
        }

        if (trial.size() > 1) {
            trial.chop(1);
            script += QLatin1String("lumo.mcq.setTrial(\"");
            script += trial;
            script += QLatin1String("\");");
        }
        script += QLatin1String("lumo.mcq.moveFirst();}");
        script += QLatin1String("function showSolution() {var res=lumo.mcq.checkResult();lumo.setResult(res);}") + CRLF;
        return script;
    });
}

QString QuestionScript::ToHtml(cModel &model, bool PreviewMode)
{
    const QList<Question> questions =
        withErrorTag(u" ucQuestions.ToHTML.", [&] { return QuestionRows::ReadAll(model); });
    return ToHtml(questions, PreviewMode);
}

QStringList QuestionScript::ToImageList(cModel &model)
{
    return withErrorTag(u" ucQuestions.ToImageList.", [&] {
        return QuestionRows::Images(model);
    });
}

} // namespace lumo
