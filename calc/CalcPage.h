#pragma once

#include "document/PageHead.h"

#include <QString>

namespace lumo {

class cAssembly;
class cModel;

// The LumoCalc page of a stored document, as the main window's code
// generation builds it: the page frame from the head row with the exercise
// script in place of the marker, or the bare script.
class CalcPage
{
public:
    // The head row as the head editor shows it after reading (HeadRecord); a
    // document without head row gives empty fields. Errors carry
    // " ucSettings.Read.".
    static PageHead ReadHead(cModel &model);

    // ScriptOnly: the exercise script alone (the clipboard form). Otherwise
    // the frame with every marker replaced by the script. PreviewMode picks
    // the preview forms of frame and script; the preview script holds only
    // the variant with VariantGuid. Errors carry " Main.CreateCode.".
    static QString CreateCode(cModel &model, const cAssembly &archive, bool PreviewMode, bool ScriptOnly,
                              const QString &VariantGuid = {});
    // The same from head fields already read.
    static QString CreateCode(cModel &model, const PageHead &head, const cAssembly &archive, bool PreviewMode,
                              bool ScriptOnly, const QString &VariantGuid = {});
};

} // namespace lumo
