/*
 * Builds LumoQuiz document files for tests through cModel. A new document gets its schema and then
 * runs SQL text split into statements. An existing file is reopened, changed by one parameterised
 * statement and saved back in place.
 */
#include "QuizDocuments.h"

#include "TestFiles.h"
#include "document/cModel.h"

#include <QRegularExpression>

namespace lumo {

namespace QuizDocuments {

void writeFromSql(const QString &path, const QString &sql)
{
    cModel model(DocumentKind::Quiz);
    model.CreateDB();
    // A statement ends only at a ";" followed by optional blanks and a line end, so a ";" inside a
    // line stays in its statement. The appended "\n" lets the last statement end the same way.
    static const QRegularExpression statementEnd(QStringLiteral(";[ \\t]*\\r?\\n"));
    const QStringList statements = (sql + QLatin1Char('\n')).split(statementEnd, Qt::SkipEmptyParts);
    for (const QString &statement : statements) {
        // Pieces of only whitespace, such as blank lines between statements, are not run.
        if (!statement.trimmed().isEmpty())
            model.Connection()->Execute(statement);
    }
    model.SaveFile(path);
}

void writeFromSqlFile(const QString &path, const QString &sqlFile)
{
    writeFromSql(path, QString::fromUtf8(TestFiles::read(sqlFile)));
}

void execute(const QString &path, const QString &sql, const QVariantList &parameters)
{
    cModel model(DocumentKind::Quiz);
    // Every call opens and saves the file again, so a run of calls adds up on disk.
    model.OpenFile(path);
    model.Connection()->Execute(sql, parameters);
    model.SaveFile(path);
}

}

} // namespace lumo
