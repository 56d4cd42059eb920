#pragma once

#include "document/PageHead.h"

#include <QString>

class QVariant;

namespace lumo {

class cModel;

namespace rc5 {
class cRecordset;
}

// The head row of a document (table head) read into the fields as the head
// editor shows them after reading: texts as stored, the date in the short
// form dd.mm.yyyy, the include box ticked when headIncludes is true (see
// StoredValue::IsTrue). LumoCalc and LumoQuiz read it alike.
namespace HeadRecord {

// withoutRow gives the fields of a document that has no head row yet (a new
// LumoQuiz document): the two programs show different defaults then. Errors
// carry " ucSettings.Read.".
PageHead Read(cModel &model, const PageHead &withoutRow = {});

// The current row of a head recordset, read as Read reads it. Errors are
// passed on untagged.
PageHead FromRow(const rc5::cRecordset &head);

// The fields a new LumoQuiz document shows before its head is saved: empty
// texts, the language "de" and the include box ticked.
PageHead NewQuizDefaults();

// A stored headDate as the editor shows it. Dates may be stored as date
// values or as text: ISO date and time, ISO date (anything after the first
// ten characters ignored) or dd.mm.yyyy. A text that is none of these is
// shown as stored, without surrounding blanks.
QString DateText(const QVariant &stored);

} // namespace HeadRecord

} // namespace lumo
