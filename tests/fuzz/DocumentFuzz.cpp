#include "FuzzSupport.h"
#include "platform/LumoError.h"
#include "document/HeadRecord.h"
#include "document/cModel.h"

namespace lumo {

// Input: one byte choosing the program (even LumoCalc, odd LumoQuiz), then
// the document file. A file that is no document of the program is an
// expected error; one that opens is read through completely.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool quiz = data[0] & 1;
    static const QString path = FuzzFilePath(QStringLiteral("document.lumo"));
    WriteFuzzFile(path, FuzzBytes(data + 1, size - 1));

    cModel model(quiz ? DocumentKind::Quiz : DocumentKind::Calc);
    try {
        model.OpenFile(path);
        HeadRecord::Read(model);
        for (const QString &table : {QStringLiteral("head"), quiz ? QStringLiteral("body") : QStringLiteral("exercise")}) {
            auto rs = model.GetRecordset(QStringLiteral("SELECT * FROM ") + table, true);
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                for (int i = 0; i < rs->FieldCount(); ++i)
                    rs->ValueAt(i).toString();
            }
        }
    } catch (const LumoError &) {
    }
    return 0;
}

} // namespace lumo
