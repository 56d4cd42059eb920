#pragma once

#include <QString>

class QLineEdit;

namespace lumo {

// Line edits that show a text read from a document. A document made
// elsewhere may hold more than the editor lets anyone type; the field shows
// all of it, so that an unedited field gives back exactly what was stored.
namespace StoredField {

// Shows text whole in edit. typingLimit is the most the author may type
// (more than that is kept only when it was stored); 0 stands for a line
// edit's usual 32767 characters.
void Show(QLineEdit *edit, const QString &text, int typingLimit = 0);

} // namespace StoredField

} // namespace lumo
