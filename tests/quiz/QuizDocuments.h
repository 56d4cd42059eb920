#pragma once

#include <QString>
#include <QVariantList>

namespace lumo {

// LumoQuiz documents for the tests: a new document of the store, filled with
// plain SQL and saved as a real SQLite file.
namespace QuizDocuments {

// Runs the statements of an SQL text (each ends with ";" at the end of a
// line) on a new LumoQuiz document and saves it to path.
void writeFromSql(const QString &path, const QString &sql);
// The same with the SQL text read from a file.
void writeFromSqlFile(const QString &path, const QString &sqlFile);

// One statement with parameters on an existing document file, saved back.
void execute(const QString &path, const QString &sql, const QVariantList &parameters = {});

}

} // namespace lumo
