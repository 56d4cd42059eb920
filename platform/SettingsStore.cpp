#include "platform/SettingsStore.h"

#include "platform/FileKind.h"
#include "platform/LumoError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

namespace lumo {

namespace SettingsStore {

QString DefaultPath(const QString &application)
{
    // Where QSettings keeps an INI store of the user, worked out without
    // making one: a QSettings reads its file as soon as it is made.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + application
        + QLatin1Char('/') + application + QStringLiteral(".ini");
}

namespace {

// The property that keeps the path the user's store should have had, for
// the message when a store that stands in for it cannot be written.
const char *const IntendedPath = "lumoIntendedPath";

}

std::unique_ptr<QSettings> Open(const QString &path, const QString &application)
{
    const QString file = path.isEmpty() ? DefaultPath(application) : path;
    // Only a plain file is read: a pipe would keep the start waiting for a
    // writer and a device might never end. The programs go on with their
    // defaults, in a store under a path that can neither be read nor
    // written, so that saving reports the fault instead of passing it over.
    if (const QString kind = FileKind::Special(file); !kind.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("Die Einstellungsdatei „%1“ ist %2, keine gewöhnliche Datei; es gelten die "
                                    "Voreinstellungen.")
                         .arg(QDir::toNativeSeparators(file), kind)
                         .toLocal8Bit()
                         .constData());
        std::fflush(stderr);
        auto store = std::make_unique<QSettings>(QStringLiteral("/dev/null/") + QFileInfo(file).fileName(),
                                                 QSettings::IniFormat);
        store->setProperty(IntendedPath, file);
        return store;
    }
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, application, application);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString ReadText(QSettings &store, const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant value = store.value(section + QLatin1Char('/') + key);
    if (!value.isValid())
        return defaultValue;
    // An unquoted value with commas, written by hand, comes back as a list.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    return value.toString();
}

void Commit(QSettings &store)
{
    store.sync();
    if (store.status() == QSettings::AccessError) {
        LumoError error = LumoError::runtime(LumoErrors::PathFileAccess);
        const QString intended = store.property(IntendedPath).toString();
        error.setDescription(error.description() + QLatin1String(": ")
                             + (intended.isEmpty() ? store.fileName() : intended));
        throw error;
    }
}

}

} // namespace lumo
