#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace lumo {

// Files that are replaced only when the new content is complete: a failed
// write leaves the old file whole and no half-written file behind. Every
// function reports the reason, in German where the system's error is a
// common one, through why and returns false on failure; none of them prints
// or shows anything.
namespace AtomicFile {

// Written under a hidden temporary name beside the target, every write and
// the flush to the disk checked, then renamed over the target (which keeps
// its permissions). A full disk is reported, never committed. A target that
// is a pipe or a device is written into instead (it cannot be replaced).
bool Write(const QString &path, const QByteArray &bytes, QString *why);

// Written as Write does, but only where no file of that name is (nor a
// link, a folder or anything else): the check and the rename are one step
// of the file system, so a file that appears meanwhile is never replaced.
// An existing name fails with EEXIST's reason.
bool WriteNew(const QString &path, const QByteArray &bytes, QString *why);

// The source read in pieces into the target, replaced as by Write.
bool Copy(const QString &source, const QString &target, QString *why);

// For content that another writer produces as a whole file (the database
// engine's copy of a document): write creates the complete file at the
// temporary path it is given, beside target; only then is it renamed over
// target. The temporary file is removed when write throws (the exception
// goes on) or the rename fails.
bool ReplaceByRename(const QString &target, const std::function<void(const QString &temporary)> &write,
                     QString *why);

// The reason for a system error number (errno), German for the errors a
// user can do something about ("Auf dem Datenträger ist nicht genug Platz."
// for ENOSPC), the system's own words otherwise.
QString Reason(int error);

} // namespace AtomicFile

} // namespace lumo
