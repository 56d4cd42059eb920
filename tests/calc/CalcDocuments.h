#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace lumo {

// LumoCalc documents for the tests, written as real SQLite files through the
// document store and filled with plain SQL.
namespace CalcDocuments {

struct Variant
{
    QString guid; // a new GUID when empty
    qint64 id = 0;
    QString text;
    QString code;
    QString image;
};

struct Head
{
    QString title = QStringLiteral("Addition");
    QString description = QStringLiteral("Zwei Zahlen addieren");
    QString pageTopic = QStringLiteral("Mathematik");
    QString audience = QStringLiteral("Klasse 3");
    QString pageType = QStringLiteral("Übung");
    QString author = QStringLiteral("A. Autor");
    QString copyright = QStringLiteral("(c) Schule");
    QString language = QStringLiteral("de");
    bool includes = true;
    int version = 2;
    QString date = QStringLiteral("2024-03-01");
    QString guid = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
};

// Writes a document holding the head and exactly the given variants (in the
// order given; the store orders them by id).
void write(const QString &path, const QList<Variant> &variants, const Head &head = Head());

// Variants described as JSON: {"variants": [{"id": 5, "text": "...", "code": "...", "image": "...", "guid": "..."}]}
QList<Variant> fromJson(const QJsonObject &object);

}

} // namespace lumo
