#include "quiz/QuestionTable.h"

#include <QStringList>

namespace lumo {

namespace QuestionTable {

namespace {

struct Row
{
    int line = 0;
    QStringList cells;
    // A quote in the row is never closed.
    bool broken = false;
};

// The rows of the text from `from` on, whose line is `firstLine`.
struct Rows
{
    QList<Row> rows;
    // Where a quote stands that no quote closes, and its line; the row it
    // opens is not among the rows.
    qsizetype unclosed = -1;
    int unclosedLine = 0;
};

Rows rowsOf(const QString &text, QChar separator, qsizetype from, int firstLine)
{
    QList<Row> rows;
    Row row;
    QString cell;
    int line = firstLine;
    row.line = line;
    bool quoted = false;
    bool wasQuoted = false;
    int quoteLine = 0;
    qsizetype quoteAt = -1;
    // Whether the cell holds only blanks so far: kept as the cell grows, so
    // that a cell of a million quotes is not looked through for each.
    bool blank = true;
    auto add = [&](QChar c) {
        cell += c;
        if (!c.isSpace())
            blank = false;
    };
    auto endCell = [&] {
        row.cells.append(wasQuoted ? cell : cell.trimmed());
        cell.clear();
        wasQuoted = false;
        blank = true;
    };
    auto endRow = [&] {
        endCell();
        rows.append(row);
        row = Row();
        row.line = line;
    };
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    add(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == QLatin1Char('\r')) {
                // Line ends inside a cell are kept as LF.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                add(QLatin1Char('\n'));
                ++line;
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                add(c);
            }
            continue;
        }
        if (c == QLatin1Char('"') && blank) {
            cell.clear();
            quoted = wasQuoted = true;
            quoteLine = line;
            quoteAt = i;
        } else if (c == separator) {
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRow();
        } else {
            add(c);
        }
    }
    if (quoted)
        return {rows, quoteAt, quoteLine};
    endRow();
    return {rows};
}

// Where the line after the one holding `position` starts; the text's end
// when there is none.
qsizetype nextLine(const QString &text, qsizetype position)
{
    for (qsizetype i = position; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            return i + 1;
        if (text.at(i) == QLatin1Char('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? i + 2 : i + 1;
    }
    return text.size();
}

} // namespace

QChar Separator(const QString &text)
{
    return text.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(';');
}

QList<QuestionDraft> Read(const QString &text)
{
    QString normal = text;
    if (normal.startsWith(QChar(0xFEFF)))
        normal.remove(0, 1);
    const QChar separator = Separator(normal);
    Rows read = rowsOf(normal, separator, 0, 1);
    // A quote that is never closed would take the rest of the table into
    // its cell: its row is skipped and the lines after it are read again.
    // Once only, so that the reading stays one pass or two.
    QList<Row> rows = read.rows;
    if (read.unclosed >= 0) {
        rows.append({read.unclosedLine, {}, true});
        const Rows again = rowsOf(normal, separator, nextLine(normal, read.unclosed), read.unclosedLine + 1);
        rows.append(again.rows);
        if (again.unclosed >= 0)
            rows.append({again.unclosedLine, {}, true});
    }
    QList<QuestionDraft> drafts;
    bool first = true;
    for (const Row &row : std::as_const(rows)) {
        if (row.broken) {
            QuestionDraft broken;
            broken.line = row.line;
            broken.skipReason = QStringLiteral("Das Anführungszeichen einer Zelle wird nicht geschlossen.");
            drafts.append(broken);
            first = false;
            continue;
        }
        QStringList cells;
        for (const QString &cell : row.cells) {
            if (!cell.trimmed().isEmpty())
                cells.append(cell);
        }
        if (cells.isEmpty())
            continue;
        QuestionDraft draft;
        draft.line = row.line;
        draft.text = cells.takeFirst().trimmed();
        if (first && draft.text.compare(QLatin1String("Frage"), Qt::CaseInsensitive) == 0) {
            draft.skipReason = QStringLiteral("Die Kopfzeile der Tabelle.");
            drafts.append(draft);
            first = false;
            continue;
        }
        first = false;
        for (QString cell : std::as_const(cells)) {
            cell = cell.trimmed();
            const bool right = cell.startsWith(QLatin1Char('*'));
            if (right)
                cell = cell.mid(1).trimmed();
            if (cell.isEmpty())
                continue;
            cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
            draft.responses.append(cell);
            draft.right.append(right);
        }
        drafts.append(draft);
    }
    return drafts;
}

} // namespace QuestionTable

} // namespace lumo
