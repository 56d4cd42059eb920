#pragma once

#include <QKeySequence>
#include <QString>

namespace lumo {

// Keys as German keyboards label them and German help texts write them
// ("Strg+Umschalt+C", "Entf", "Pos1"), whatever language Qt itself speaks.
namespace KeyNames {

// The keys of a sequence, combinations joined by ", "; empty for none.
QString German(const QKeySequence &keys);

// A command's text with its keys in brackets, "Neu (Strg+N)", as tooltips
// name them; the text alone when there are none.
QString WithKeys(const QString &text, const QKeySequence &keys);

}

} // namespace lumo
