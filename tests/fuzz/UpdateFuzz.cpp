#include "FuzzSupport.h"
#include "platform/LumoError.h"
#include "services/UpdateDescription.h"

namespace lumo {

// Input: an update description as the server sends it. A version part
// above 32767 is an expected error.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = FuzzBytes(data, size);
    for (const QString &program : {QStringLiteral("LumoCalc"), QStringLiteral("LumoTest")}) {
        try {
            if (const auto published = ParseUpdateDescription(content, program))
                published->Version.ToString();
        } catch (const LumoError &) {
        }
    }
    return 0;
}

} // namespace lumo
