#pragma once

#include <QString>
#include <QStringView>

namespace lumo {

// The page text encoder of the wizards.
//   mode 0: < > & " ' become &lt; &gt; &amp; &quot; &apos;
//   mode 1: every character becomes a numeric reference: its Windows-1252
//           code where that code page has the character ("€" -> "&#128;"),
//           else its Unicode code point ("√" -> "&#8730;").
// Finally every CR LF of the result becomes "<br />".
enum EncodeHtmlMode { EncodeHtmlEntities = 0, EncodeHtmlNumeric = 1 };

QString EncodeHtml(QStringView text, int mode);

// Text for an HTML attribute value written between double quotes: only the
// double quote is replaced ("&quot;").
QString EncodeHtmlAttribute(QStringView text);

} // namespace lumo
