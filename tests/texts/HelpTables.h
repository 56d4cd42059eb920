#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// The tables of a help page as the tests compare them with the programs:
// the table of the given id, its body rows, each a list of cells.
namespace HelpTables {

// The help page's text; empty when it cannot be read.
QString Page(const QString &path);
// The cells of each body row of the table <table id="...">, as HTML.
QList<QStringList> Rows(const QString &html, const QString &tableId);
// A cell's text as a reader sees it: tags gone, entities read, blanks joined.
QString Plain(const QString &cellHtml);
// The names of commands in a cell: the texts of its <span class="ui">.
QStringList UiNames(const QString &cellHtml);
// The command a cell names: its first <span class="ui">, else its text.
QString CommandName(const QString &cellHtml);
// The messages the page quotes: <q class="meldung">...</q> and the cells of its tables'
// column "Meldung".
QStringList QuotedMessages(const QString &html);

}

} // namespace lumo
