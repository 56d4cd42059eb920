#include "FuzzSupport.h"
#include "platform/LumoError.h"
#include "framework/cAssembly.h"
#include "platform/modRC5.h"

namespace lumo {

// Input: one byte choosing the layer, then the bytes of that layer:
//   0  the archive file as stored (scrambled and packed),
//   1  the packed data ("LZP1", size, zlib stream), scrambled by the target,
//   2  the entry list (lengths, UTF-16 names, contents), packed and
//      scrambled by the target.
// Errors of a damaged archive are expected answers.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes = FuzzBytes(data + 1, size - 1);
    try {
        const int layer = data[0] % 3;
        if (layer == 2)
            bytes = RC5().Crypt()->Pack(bytes);
        if (layer >= 1)
            RC5().Crypt()->KeyedTransform(bytes, cAssembly::KeyBytes());
    } catch (const LumoError &) {
        return 0;
    }
    static const QString path = FuzzFilePath(QStringLiteral("lumotmpl.dll"));
    WriteFuzzFile(path, bytes);

    cAssembly archive;
    try {
        archive.ReadFramework(path);
    } catch (const LumoError &) {
        return 0;
    }
    // Every entry read must be reachable by its index and by its name.
    for (int i = 0; i < archive.Count(); ++i) {
        const QString key = archive.GetKey(i);
        if (!archive.Exists(key) || archive.GetData(key) != archive.GetData(i))
            __builtin_trap();
        cAssembly::IsSafeEntryName(key);
        cAssembly::FileInfo(key);
    }
    return 0;
}

} // namespace lumo
