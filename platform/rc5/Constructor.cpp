/*
 * Implements the factory that hands out the services as shared objects. The connection comes from
 * the engine library's exported function. Collections, string builders, file systems and streams
 * are made here, fresh on each call. The crypto object is one instance for the whole process, and
 * downloads come from a separate HTTP module loaded on first use. RC5_CreateInstance is the
 * exported entry that makes the factory itself.
 */
#include "platform/rc5/Constructor.h"

#include "platform/rc5/Collection.h"
#include "platform/rc5/Crypt.h"
#include "platform/rc5/FileSystem.h"
#include "platform/LumoError.h"
#include "platform/rc5/MemoryStream.h"
#include "platform/rc5/StringBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstring>
#include <dlfcn.h>

namespace lumo {

// From the engine layer, vb_cairo_sqlite.dll.
extern "C" rc5::cConnection *vbcs_NewConnection();
extern "C" void *RC5_CreateInstance(const char *className);

std::shared_ptr<rc5::cConnection> Constructor::Connection()
{
    return std::shared_ptr<rc5::cConnection>(vbcs_NewConnection());
}

std::shared_ptr<rc5::cCollection> Constructor::Collection(bool uniqueKeys, rc5::CompareMode mode)
{
    return std::make_shared<lumo::Collection>(uniqueKeys, mode);
}

std::shared_ptr<rc5::cStringBuilder> Constructor::StringBuilder()
{
    return std::make_shared<lumo::StringBuilder>();
}

std::shared_ptr<rc5::cFSO> Constructor::FSO()
{
    return std::make_shared<FileSystem>();
}

std::shared_ptr<rc5::cStream> Constructor::Stream()
{
    return std::make_shared<MemoryStream>();
}

std::shared_ptr<rc5::cCrypt> Constructor::Crypt()
{
    // Built on the first call; if its constructor throws, the next call tries again, because C++
    // retries a static initialisation that failed.
    static const auto crypt = std::make_shared<lumo::Crypt>();
    return crypt;
}

std::shared_ptr<rc5::cDownload> Constructor::Download()
{
    using NewDownload = rc5::cDownload *(*)();
    // Loaded once and kept: a download may outlive any one caller.
    static const NewDownload create = []() -> NewDownload {
        Dl_info self{};
        // dladdr on this module's own export yields this module's file path, so the HTTP module is
        // looked for in the same folder. A null result from any step is kept for the life of the
        // process, and every later call throws.
        if (!dladdr(reinterpret_cast<void *>(&RC5_CreateInstance), &self) || !self.dli_fname)
            return nullptr;
        const QString module = QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath()
            + QStringLiteral("/vbRichClient5_http.dll");
        void *handle = dlopen(QFile::encodeName(module).constData(), RTLD_NOW | RTLD_LOCAL);
        return handle ? reinterpret_cast<NewDownload>(dlsym(handle, "RC5_NewDownload")) : nullptr;
    }();
    if (!create)
        throw LumoError(LumoErrors::FileNotFound, LumoError::standardDescription(LumoErrors::FileNotFound)
                                                      + QStringLiteral(": vbRichClient5_http.dll"));
    return std::shared_ptr<rc5::cDownload>(create());
}

extern "C" __attribute__((visibility("default"))) void *RC5_CreateInstance(const char *className)
{
    // Converted to the base pointer before it becomes void*, so the caller gets back the
    // cConstructor address; any other name, or null, gives null.
    if (className && std::strcmp(className, "cConstructor") == 0)
        return static_cast<rc5::cConstructor *>(new Constructor());
    return nullptr;
}

} // namespace lumo
