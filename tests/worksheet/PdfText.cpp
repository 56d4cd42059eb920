/*
 * Runs the poppler command-line tools (pdftotext, pdfinfo, pdfimages) on a PDF and turns their
 * standard output into page texts, info fields, picture counts and picture sizes. Every query
 * starts its own process through run, and no state is kept between calls. Because run gives an
 * empty string on failure, a failed tool shows up as an empty list or a zero count rather than an
 * error. numbers needs no tool and only scans a given text.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace lumo::PdfText {

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 seconds. A tool that fails to start, hangs or exits non-zero yields an
    // empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString infoLine(const QString &pdf, const QString &key)
{
    // A line such as "Pages:   3" matches the key "Pages", and the text after the colon is trimmed
    // to "3".
    for (const QString &line : run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n')) {
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

} // namespace

QStringList pages(const QString &pdf)
{
    // On empty output, split gives one blank entry, which the check below removes, so the result
    // is an empty list.
    QStringList result =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    // pdftotext ends the last page with a form feed too.
    if (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

int pageCount(const QString &pdf)
{
    // If the line is missing, toInt on an empty string gives 0.
    return infoLine(pdf, QStringLiteral("Pages")).toInt();
}

QString pageSize(const QString &pdf)
{
    return infoLine(pdf, QStringLiteral("Page size"));
}

QList<int> picturesPerPage(const QString &pdf, int pages)
{
    QList<int> result(pages, 0);
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    // Two lines of heading, then "page num type ..." rows; soft masks are
    // parts of a picture, not pictures.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).simplified().split(u' ');
        // Skips short rows and any row whose type is not "image", such as "smask".
        if (fields.size() < 3 || fields.at(2) != QLatin1String("image"))
            continue;
        const int page = fields.at(0).toInt();
        // Page numbers outside 1..pages are ignored instead of indexing past the list.
        if (page >= 1 && page <= pages)
            ++result[page - 1];
    }
    return result;
}

QStringList pictureSizes(const QString &pdf)
{
    QStringList result;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).simplified().split(u' ');
        // The fourth and fifth fields are width and height, so "40" and "20" become "40x20".
        if (fields.size() >= 5 && fields.at(2) == QLatin1String("image"))
            result.append(fields.at(3) + u'x' + fields.at(4));
    }
    return result;
}

QStringList numbers(const QString &text)
{
    // A decimal comma stays in one match ("5,40"), but "1.5" gives "1" and "5".
    static const QRegularExpression number(QStringLiteral("\\d+(?:,\\d+)?"));
    QStringList result;
    for (auto it = number.globalMatch(text); it.hasNext();)
        result.append(it.next().captured());
    return result;
}

} // namespace lumo::PdfText
