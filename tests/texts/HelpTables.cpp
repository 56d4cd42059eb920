/*
 * Reads help pages as text and pulls table rows, command names and quoted messages out of them
 * with regular expressions, for tests that compare the help with the programs. Rows and
 * QuotedMessages find tables and pass them to bodyRows, which splits each row into cell HTML;
 * Plain, UiNames and CommandName turn cell HTML into the text a reader sees. Tags must appear
 * exactly as the patterns write them, for example <tr> and <td> without attributes.
 */
#include "HelpTables.h"

#include <QFile>
#include <QRegularExpression>

namespace lumo {

namespace HelpTables {

QString Page(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is read as UTF-8; an unreadable file gives an empty string, which callers test for.
    return QString::fromUtf8(file.readAll());
}

namespace {

QList<QStringList> bodyRows(const QString &table)
{
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // With a <tbody>, matching starts there; without one, the whole table is scanned.
    const qsizetype body = table.indexOf(QStringLiteral("<tbody>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch &r : row.globalMatch(table.mid(body < 0 ? 0 : body))) {
        QStringList cells;
        for (const QRegularExpressionMatch &c : cell.globalMatch(r.captured(1)))
            cells << c.captured(1);
        // Rows without <td> cells, such as header rows made of <th> only, are dropped. So a table
        // without a <tbody> also loses its header, and every returned row has at least one cell.
        if (!cells.isEmpty())
            rows << cells;
    }
    return rows;
}

}

QList<QStringList> Rows(const QString &html, const QString &tableId)
{
    // The id must match exactly, for example <table id="knoepfe"> for "knoepfe".
    const qsizetype start = html.indexOf(QStringLiteral("<table id=\"%1\">").arg(tableId));
    if (start < 0)
        return {};
    const qsizetype end = html.indexOf(QStringLiteral("</table>"), start);
    return bodyRows(html.mid(start, end - start));
}

QString Plain(const QString &cellHtml)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = cellHtml;
    // Tags are removed before entities are decoded, so "&lt;b&gt;" stays as the visible text "<b>"
    // instead of being stripped as a tag.
    text.remove(tag);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Runs of blanks, including line breaks from the HTML source, become one space.
    text.replace(blanks, QStringLiteral(" "));
    return text.trimmed();
}

QStringList UiNames(const QString &cellHtml)
{
    static const QRegularExpression ui(QStringLiteral("<span class=\"ui\">(.*?)</span>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    for (const QRegularExpressionMatch &m : ui.globalMatch(cellHtml))
        names << Plain(m.captured(1));
    return names;
}

QString CommandName(const QString &cellHtml)
{
    const QStringList names = UiNames(cellHtml);
    // A cell without any ui span names its command by its whole plain text.
    return names.isEmpty() ? Plain(cellHtml) : names.first();
}

QStringList QuotedMessages(const QString &html)
{
    QStringList quotes;
    static const QRegularExpression q(QStringLiteral("<q class=\"meldung\">(.*?)</q>"), QRegularExpression::DotMatchesEverythingOption);
    // Quotes in <q> tags come first, in page order, then those from the tables.
    for (const QRegularExpressionMatch &m : q.globalMatch(html))
        quotes << Plain(m.captured(1));
    // Tables whose first column is "Meldung".
    static const QRegularExpression table(QStringLiteral("<table[^>]*>(.*?)</table>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &t : table.globalMatch(html)) {
        // Only a header cell written exactly as <th scope="col">Meldung</th> marks a table of
        // messages.
        if (!t.captured(1).contains(QStringLiteral("<th scope=\"col\">Meldung</th>")))
            continue;
        // row.first() is the Meldung column; bodyRows never returns an empty row.
        for (const QStringList &row : bodyRows(t.captured(1))) {
            // One cell may quote several messages, a line each.
            for (const QString &line : row.first().split(QStringLiteral("<br>")))
                quotes << Plain(line);
        }
    }
    return quotes;
}

}

} // namespace lumo
