#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace lumo {

// The last four documents of a wizard and the folders last used for
// documents and exports. The list is a model: the main window shows the
// entries in its Open drop-down and rebuilds them on Changed(). Entries are
// numbered from 1, the most recent first; the separator above them is
// visible exactly when at least one document is listed.
class cMRUList : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 4;

    // storePath empty: the user's store of the application name given to
    // GetMRUFileList.
    explicit cMRUList(const QString &storePath = {}, QObject *parent = nullptr);
    // Writes the list back when it was loaded; errors are ignored, as the
    // main window ignores them while it unloads.
    ~cMRUList() override;

    // Keeps application name (empty: the program title) and section, and
    // loads keys "1", "2", ... up to the first empty one, then LastPath and
    // LastPathExport.
    void GetMRUFileList(const QString &applicationName, const QString &section);

    // Puts the path on top, or moves it there when it is listed already in
    // any letter case. With append the new path goes to the last place
    // instead (used while loading). An empty path is ignored.
    void AddMRUItem(const QString &path, bool append = false);
    // Removes the entry that equals the path exactly.
    void RemoveMRUItem(const QString &path);
    // The path of entry index (1 to Count), which moves to the top; error 9
    // for any other index.
    QString MRU_Click(int index);

    int Count() const { return int(m_entries.size()); }
    QString Item(int index) const; // 1-based, empty outside
    QStringList Items() const { return m_entries; }
    bool SeparatorVisible() const { return !m_entries.isEmpty(); }

    QString LastPath() const { return m_lastPath; }
    void SetLastPath(const QString &folder) { m_lastPath = folder; }
    QString LastPathExport() const { return m_lastPathExport; }
    void SetLastPathExport(const QString &folder) { m_lastPathExport = folder; }

    QString ApplicationName() const { return m_applicationName; }
    QString Section() const { return m_section; }

    // Writes keys "1" to "4" (empty values after the last entry), LastPath
    // and LastPathExport. Failures are thrown tagged
    // " cMRUList.WriteMRUFileList.".
    void WriteMRUFileList();

signals:
    void Changed();

private:
    QSettings &store();

    QString m_storePath;
    std::unique_ptr<QSettings> m_store;
    QString m_applicationName;
    QString m_section;
    QStringList m_entries;
    QString m_lastPath;
    QString m_lastPathExport;
    bool m_loaded = false;
};

} // namespace lumo
