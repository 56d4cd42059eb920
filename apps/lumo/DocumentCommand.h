#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDir;
class QFileInfo;
class cAssembly;
class cModel;
struct Verb;

// What lumo export and script do alike for LumoCalc and LumoQuiz documents.
// Functions that return std::optional<int> have printed the error and give
// the exit status; std::nullopt means go on.
namespace ExportSupport {

// The programs' messages grew apart: LumoQuiz shows multi-line texts with LF
// and says why an image could not be copied, LumoCalc does neither. Each
// keeps its own so that scripts reading them see no change.
struct MessageStyle
{
    bool lfLineEnds = false;
    bool copyReason = false;
};

QString forTerminal(QString text);

struct AllowedOptions
{
    bool output = false;
    bool preview = false;
    bool variant = false;
    bool force = false;
};

struct Options
{
    QString document;
    QString output;
    bool preview = false;
    bool force = false;
    std::optional<int> variant;
};

// Parses DOKUMENT and the options the verb allows; prints the usage on failure.
std::optional<Options> parse(const Verb &verb, QStringList arguments, AllowedOptions allowed);

std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model, MessageStyle style);

// -o SEITE gains ".html" unless it names a page already; without it the page
// goes beside the document.
QString pagePath(const QString &document, const QString &output);

// lumotmpl.dll beside lumo.
std::optional<int> readFramework(cAssembly &archive, MessageStyle style);

std::optional<int> writePage(const QString &page, const QString &html);

// Target name in the page's folder for a stored image path and its existing
// source file; an empty name skips the copy.
using ImageName = std::function<QString(const QString &stored, const QFileInfo &source)>;

// images as the document lists them: the count first, then the stored paths.
// An existing image beside the page is kept unless force; images that are
// not found are listed as a warning, which does not fail the export.
std::optional<int> copyImages(QStringList images, const QString &document, const QDir &folder, bool force,
                              const ImageName &imageName, MessageStyle style);

bool writeReplacing(const QString &target, const QByteArray &bytes, QString *why);
bool copyReplacing(const QString &source, const QString &target, QString *why);

// An archive entry is written below a folder only under a name that stays
// there: no absolute path, no drive, no "." or ".." part, no empty part.
bool isSafeEntryName(const QString &name);

} // namespace ExportSupport
