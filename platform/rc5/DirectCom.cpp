// DirectCOM.dll: the loader. It makes objects of a services module by class
// name without any registration, and keeps the text of its last failure.

#include <dlfcn.h>
#include <string>

namespace lumo {

namespace {

thread_local std::string lastError;

using CreateInstanceFn = void *(const char *className);

}

extern "C" __attribute__((visibility("default"))) const char *GETINSTANCELASTERROR()
{
    return lastError.c_str();
}

// fileName: path of the services module (UTF-8); className: e.g. "cConstructor".
// With useAlteredSearchPath the module's own folder is searched for what it
// needs, which its $ORIGIN run path already provides on this platform.
extern "C" __attribute__((visibility("default"))) void *GetInstanceEx(const char *fileName, const char *className,
                                                                     bool useAlteredSearchPath)
{
    (void)useAlteredSearchPath;
    lastError.clear();
    if (!fileName || !*fileName || !className || !*className) {
        lastError = "GetInstanceEx: file name and class name are required";
        return nullptr;
    }
    void *module = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *reason = dlerror();
        lastError = std::string("Could not load ") + fileName + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    dlerror();
    auto *create = reinterpret_cast<CreateInstanceFn *>(dlsym(module, "RC5_CreateInstance"));
    if (!create) {
        lastError = std::string(fileName) + " exports no RC5_CreateInstance";
        dlclose(module);
        return nullptr;
    }
    void *instance = create(className);
    if (!instance)
        lastError = std::string("Class ") + className + " not found in " + fileName;
    // The module stays loaded for the objects it made; the binding unloads it.
    return instance;
}

} // namespace lumo
