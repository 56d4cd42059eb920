/*
 * Keeps a most-recent-first list of at most four paths, plus two last-used folders, stored in one
 * section of a settings store. GetMRUFileList must run first: it fixes the application name and
 * section, fills the list, and marks it loaded so that the destructor writes it back. AddMRUItem,
 * RemoveMRUItem and MRU_Click reorder the list and emit Changed. The settings store is opened
 * lazily and then kept.
 */
#include "platform/cMRUList.h"

#include "platform/LumoError.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>

namespace lumo {

namespace {
// Returns the index of the first entry equal to path under cs, or -1.
qsizetype find(const QStringList &entries, const QString &path, Qt::CaseSensitivity cs)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).compare(path, cs) == 0)
            return i;
    }
    return -1;
}
}

cMRUList::cMRUList(const QString &storePath, QObject *parent)
    : QObject(parent)
    , m_storePath(storePath)
{
}

cMRUList::~cMRUList()
{
    // A list that was never loaded is not written, so it cannot overwrite the stored keys with
    // empty values.
    if (!m_loaded)
        return;
    // An exception must not escape a destructor, so any write failure is swallowed here.
    try {
        WriteMRUFileList();
    } catch (...) {
    }
}

QSettings &cMRUList::store()
{
    // The store is opened with the application name in effect at that moment; GetMRUFileList
    // resets it so that a new name opens a new store.
    if (!m_store)
        m_store = SettingsStore::Open(m_storePath, m_applicationName);
    return *m_store;
}

void cMRUList::GetMRUFileList(const QString &applicationName, const QString &section)
{
    withErrorTag(u" cMRUList.GetMRUFileList.", [&] {
        m_applicationName = applicationName.isEmpty() ? QCoreApplication::applicationName() : applicationName;
        m_section = section;
        m_store.reset();
        m_entries.clear();
        QSettings &settings = store();
        // Keys are read as 1, 2, 3 and so on until the first missing or empty value, so a gap
        // hides all later keys. Appending keeps the stored order, and AddMRUItem caps the list at
        // four.
        for (int i = 1;; ++i) {
            const QString path = SettingsStore::ReadText(settings, m_section, QString::number(i));
            if (path.isEmpty())
                break;
            AddMRUItem(path, true);
        }
        m_lastPath = SettingsStore::ReadText(settings, m_section, QStringLiteral("LastPath"));
        m_lastPathExport = SettingsStore::ReadText(settings, m_section, QStringLiteral("LastPathExport"));
        m_loaded = true;
    });
    emit Changed();
}

void cMRUList::AddMRUItem(const QString &path, bool append)
{
    if (path.isEmpty())
        return;
    const qsizetype found = find(m_entries, path, Qt::CaseInsensitive);
    // A listed path, in any letter case, moves to the top even with append, and the new spelling
    // replaces the old one.
    if (found >= 0) {
        m_entries.removeAt(found);
        m_entries.prepend(path);
    } else if (append) {
        // At capacity the last entry makes room: adding a fifth path to four drops entry 4.
        if (m_entries.size() >= MaxEntries)
            m_entries.removeLast();
        m_entries.append(path);
    } else {
        if (m_entries.size() >= MaxEntries)
            m_entries.removeLast();
        m_entries.prepend(path);
    }
    emit Changed();
}

void cMRUList::RemoveMRUItem(const QString &path)
{
    // Matching is case-sensitive here, unlike in AddMRUItem, so a path that differs only in case
    // is not removed.
    const qsizetype found = find(m_entries, path, Qt::CaseSensitive);
    if (found < 0)
        return;
    m_entries.removeAt(found);
    emit Changed();
}

QString cMRUList::MRU_Click(int index)
{
    return withErrorTag(u" cMRUList.MRU_Click.", [&] {
        // The index is 1-based: with 3 entries, 1 to 3 are valid, while 0 or 4 throw error 9.
        if (index < 1 || index > m_entries.size())
            throw LumoError::runtime(LumoErrors::SubscriptOutOfRange);
        const QString path = m_entries.at(index - 1);
        m_entries.removeAt(index - 1);
        m_entries.prepend(path);
        emit Changed();
        return path;
    });
}

QString cMRUList::Item(int index) const
{
    if (index < 1 || index > m_entries.size())
        return {};
    return m_entries.at(index - 1);
}

void cMRUList::WriteMRUFileList()
{
    withErrorTag(u" cMRUList.WriteMRUFileList.", [&] {
        QSettings &settings = store();
        settings.beginGroup(m_section);
        // A key that already holds its value is left alone, so that a list
        // that did not change costs no locked, synced write of the store
        // when the window closes (and none at all after the first write).
        bool changed = false;
        auto write = [&](const QString &key, const QString &value) {
            const QVariant stored = settings.value(key);
            if (stored.isValid() && stored.userType() == QMetaType::QString && stored.toString() == value)
                return;
            settings.setValue(key, value);
            changed = true;
        };
        // All four keys are always written, so slots beyond the list receive the empty value from
        // Item and entries that were dropped get cleared.
        for (int i = 1; i <= MaxEntries; ++i)
            write(QString::number(i), Item(i));
        write(QStringLiteral("LastPath"), m_lastPath);
        write(QStringLiteral("LastPathExport"), m_lastPathExport);
        settings.endGroup();
        // The store is committed only when at least one key actually changed.
        if (changed)
            SettingsStore::Commit(settings);
    });
}

} // namespace lumo
