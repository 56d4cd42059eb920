/*
 * Opens INI settings stores, either a given file or the per-user store named after the
 * application, reads text values from them and writes them back, throwing when the file cannot be
 * written.
 */
#include "SettingsStore.h"

#include "LumoError.h"

#include <QSettings>
#include <QStringList>

namespace SettingsStore {

QString DefaultPath(const QString &application)
{
    // Builds the same per-user store that Open makes for an empty path, only to ask for its file
    // name.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, application, application).fileName();
}

std::unique_ptr<QSettings> Open(const QString &path, const QString &application)
{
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
    // Only an access error throws, and the store's file name is appended to the error's
    // description.
    if (store.status() == QSettings::AccessError) {
        LumoError error = LumoError::runtime(LumoErrors::PathFileAccess);
        error.setDescription(error.description() + QLatin1String(": ") + store.fileName());
        throw error;
    }
}

}
