#pragma once

#include "document/PageHead.h"

#include <QString>

namespace lumo {

class cAssembly;

// The HTML frame of every generated page: head metadata, the script framework
// linked or embedded from the archive, headings, the two forms and a script
// block holding the marker line (tab + Marker) where the exercise script goes.
// Lines end with CR LF.
class PageFrame
{
public:
    static constexpr const char16_t *Marker = u"//Aufgaben-Script";

    // Leading and trailing blanks removed from every text field (the head
    // editor writes the trimmed texts back into its fields).
    static void TrimFields(PageHead &fields);
    static PageHead Trimmed(PageHead fields);

    // The frame for the fields (trimmed first). The framework files are
    // linked by name when the include box is clear and previewMode is false,
    // else embedded. Throws LumoError tagged " ucSettings.ToHTML.".
    static QString ToHtml(const PageHead &fields, bool previewMode, const cAssembly &archive);

    // The frame with the exercise script in place of the marker line. Only
    // that line is replaced: a title or description that happens to contain
    // the marker text stays as typed, and every field stands before it.
    static QString InsertScript(const QString &frame, const QString &script);

    // Name of the archive entry a page takes as the framework script (the
    // first "lumo-....js" by index); empty when the archive has none.
    static QString FrameworkScriptEntry(const cAssembly &archive);
};

} // namespace lumo
