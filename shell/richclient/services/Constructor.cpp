/*
 * Factory for the shell's implementations of the rc5 interfaces. Each method returns a new shared
 * object, except Crypt, which returns one instance for the whole process. RC5_CreateInstance hands
 * out the factory itself by class name.
 */
#include "Constructor.h"

#include "Collection.h"
#include "Crypt.h"
#include "FileSystem.h"
#include "HttpDownload.h"
#include "MemoryStream.h"
#include "StringBuilder.h"

#include <cstring>

// From the engine layer, vb_cairo_sqlite.dll.
extern "C" rc5::cConnection *vbcs_NewConnection();

std::shared_ptr<rc5::cConnection> Constructor::Connection()
{
    return std::shared_ptr<rc5::cConnection>(vbcs_NewConnection());
}

std::shared_ptr<rc5::cCollection> Constructor::Collection(bool uniqueKeys, rc5::CompareMode mode)
{
    return std::make_shared<::Collection>(uniqueKeys, mode);
}

std::shared_ptr<rc5::cStringBuilder> Constructor::StringBuilder()
{
    return std::make_shared<::StringBuilder>();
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
    static const auto crypt = std::make_shared<::Crypt>();
    return crypt;
}

std::shared_ptr<rc5::cDownload> Constructor::Download()
{
    return std::make_shared<HttpDownload>();
}

extern "C" __attribute__((visibility("default"))) void *RC5_CreateInstance(const char *className)
{
    // Any other name, or null, gives null. The cast matters because the caller receives void* and
    // must get back an rc5::cConstructor pointer; the new object belongs to the caller.
    if (className && std::strcmp(className, "cConstructor") == 0)
        return static_cast<rc5::cConstructor *>(new Constructor());
    return nullptr;
}
