/*
 * Binds the support library once per process. gRC5_Init checks the folder and its three module
 * files, opens the loader module with dlopen, calls its GetInstanceEx to create the constructor
 * object, and checks that object's interface version. All state lives in one Binding that is never
 * destroyed and that every function here shares. On any failure during binding, gRC5_Term releases
 * the constructor and drops every load count on the three modules, and the error is then rethrown
 * as a LumoError with source "modRC5.gRC5_Init". RC5() is the accessor for other code and throws
 * error 91 while the library is unbound.
 */
#include "platform/modRC5.h"

#include "platform/LumoError.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <memory>
#include <new>

namespace lumo {

namespace {

const char *const LibraryFiles[] = {"vbRichClient5.dll", "vb_cairo_sqlite.dll", "DirectCOM.dll"};
const QString Source = QStringLiteral("modRC5.gRC5_Init");

using GetInstanceExFn = void *(const char *fileName, const char *className, bool useAlteredSearchPath);
using LastErrorFn = const char *();

struct Binding
{
    bool bound = false;
    QString folder;
    void *loader = nullptr;
    std::unique_ptr<rc5::cConstructor> constructor;
};

Binding &binding()
{
    // Never destroyed: the modules stay loaded until the process ends, and
    // objects they made may still be released during static destruction.
    static Binding *instance = new Binding;
    return *instance;
}

// Own failures of the binding.
struct BindingFailure
{
    QString description;
};

// Binding errors use this private type so that gRC5_Init can tell them apart from LumoErrors
// thrown by called code.
void fail(const QString &description)
{
    throw BindingFailure{description};
}

void bind(const QString &folder)
{
    // folder is joined directly with the file names below, so it must end with a separator, as in
    // "RC5/".
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir() || !folderInfo.isReadable() || !folderInfo.isExecutable())
        fail(QStringLiteral("Not a directory or directory is currently inaccessible"));

    for (const char *file : LibraryFiles) {
        if (!QFileInfo(folder + QLatin1String(file)).isFile())
            fail(QLatin1String(file) + QLatin1String(" not found in ") + folder);
    }

    Binding &b = binding();
    if (!b.loader) {
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("DirectCOM.dll"));
        // RTLD_NOW resolves every symbol at load time, so unresolved symbols fail here; RTLD_LOCAL
        // keeps the module's symbols out of the global namespace.
        b.loader = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!b.loader)
            fail(QStringLiteral("Could not load library DirectCOM.dll"));
    }

    auto *getInstance = reinterpret_cast<GetInstanceExFn *>(dlsym(b.loader, "GetInstanceEx"));
    auto *lastError = reinterpret_cast<LastErrorFn *>(dlsym(b.loader, "GETINSTANCELASTERROR"));
    if (!getInstance || !lastError)
        fail(QStringLiteral("Could not load library DirectCOM.dll"));

    const QByteArray services = QFile::encodeName(folder + QStringLiteral("vbRichClient5.dll"));
    // The loader's last-error text is checked before the returned pointer, so a reported error
    // takes precedence over a non-null result.
    void *instance = getInstance(services.constData(), "cConstructor", true);
    const QString loaderError = QString::fromLocal8Bit(lastError());
    if (!loaderError.isEmpty())
        fail(QStringLiteral("Error when calling GetInstanceEx:\r\n") + loaderError);
    if (!instance)
        fail(QStringLiteral("Could not instantiate cFactory"));

    // The object is owned from here on; if the version check fails, gRC5_Term releases it.
    b.constructor.reset(static_cast<rc5::cConstructor *>(instance));
    if (b.constructor->InterfaceVersion() != rc5::InterfaceVersion)
        fail(QStringLiteral("Error when calling GetInstanceEx:\r\nvbRichClient5.dll has interface version %1, expected %2")
                 .arg(b.constructor->InterfaceVersion())
                 .arg(rc5::InterfaceVersion));
}

void unloadAll(const char *file)
{
    // Undo every load count the process holds on the module.
    for (int guard = 0; guard < 64; ++guard) {
        void *handle = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return;
        dlclose(handle);
        if (dlclose(handle) != 0)
            return;
    }
}

}

void gRC5_Init(const QString &folder, bool forceRegFree)
{
    Q_UNUSED(forceRegFree);
    Binding &b = binding();
    // Once bound, further calls do nothing, even with a different folder.
    if (b.bound)
        return;
    // The folder is stored before binding so that gRC5_Term can unload by full path after a
    // partial failure.
    b.folder = folder;
    try {
        bind(folder);
        b.bound = true;
    } catch (const BindingFailure &failure) {
        gRC5_Term();
        throw LumoError(LumoErrors::Binding, failure.description, Source);
    } catch (const LumoError &error) {
        gRC5_Term();
        // Unexpected LumoErrors keep their number, with their description and source prefixed.
        throw LumoError(error.number(), QStringLiteral("Unexpected error\r\n") + error.description(),
                        Source + QStringLiteral("\r\n") + error.source());
    } catch (...) {
        const LumoError error = LumoError::fromCurrent();
        gRC5_Term();
        throw LumoError(error.number(), QStringLiteral("Unexpected error\r\n") + error.description(), Source);
    }
}

rc5::cConstructor *gRC5_Constructor()
{
    return binding().constructor.get();
}

void gRC5_Term()
{
    Binding &b = binding();
    b.constructor.reset();
    // The handle is dropped without dlclose; unloadAll below closes every count, including the one
    // taken by this handle.
    b.loader = nullptr;
    b.bound = false;
    for (const char *file : LibraryFiles) {
        // Modules loaded by path are found again under their full path.
        if (!b.folder.isEmpty())
            unloadAll(QFile::encodeName(b.folder + QLatin1String(file)).constData());
    }
    b.folder.clear();
}

bool gRC5_IsBound()
{
    return binding().bound;
}

QString gRC5_LibraryFolder()
{
    return binding().folder;
}

rc5::cConstructor &RC5()
{
    rc5::cConstructor *constructor = binding().constructor.get();
    // The call is answered with error 91 and its standard description, extended by a note that the
    // library is not bound.
    if (!constructor)
        throw LumoError(91, LumoError::standardDescription(91) + QStringLiteral(" (Die Laufzeitbibliothek ist nicht gebunden.)"));
    return *constructor;
}

} // namespace lumo
