#include "quiz/QuestionTable.h"

#include <QStringList>

namespace lumo {

namespace QuestionTable {

namespace {

struct Row
{
    int line = 0;
    QStringList cells;
};

QList<Row> rowsOf(const QString &text, QChar separator)
{
    QList<Row> rows;
    Row row;
    QString cell;
    int line = 1;
    row.line = line;
    bool quoted = false;
    bool wasQuoted = false;
    int quoteLine = 0;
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
    for (qsizetype i = 0; i < text.size(); ++i) {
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
        throw QuestionTextError(quoteLine, QStringLiteral("Das Anführungszeichen einer Zelle wird nicht geschlossen."));
    endRow();
    return rows;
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
    QList<QuestionDraft> drafts;
    bool first = true;
    for (const Row &row : rowsOf(normal, Separator(normal))) {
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
