#include "FuzzSupport.h"
#include "platform/LumoError.h"
#include "calc/cCompiler.h"

#include <QList>

namespace lumo {

// Input: one byte choosing the script form, two bytes of the first variant's
// number, then UTF-8 fields separated by NUL: text, code, text, code ...
// (at most four variants). Compiler errors are expected answers.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const auto form = (data[0] & 1) ? cCompiler::ScriptForm::Export : cCompiler::ScriptForm::Preview;
    const auto firstId = qint16(data[1] | (data[2] << 8));
    const QList<QByteArray> fields = FuzzBytes(data + 3, size - 3).split('\0');
    cCompiler compiler(form);
    for (qsizetype i = 0; i < fields.size() && i < 8; i += 2) {
        const QString text = QString::fromUtf8(fields[i]);
        const QString code = i + 1 < fields.size() ? QString::fromUtf8(fields[i + 1]) : QString();
        compiler.addCode(qint16(firstId + i / 2), text, code, QString());
    }
    try {
        const QString first = compiler.ToHtml();
        // The compiler is left as it was: a second run gives the same script.
        if (compiler.ToHtml() != first)
            __builtin_trap();
    } catch (const LumoError &) {
    }
    return 0;
}

} // namespace lumo
