#pragma once

#include "export/PageExport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumo {

class KindTraits;
class cAssembly;
class cModel;
struct Verb;

// What the document verbs (export, script, check) share on the command line:
// their arguments, opening the document and reading the archive, and how an
// export's report reaches the terminal. The export itself is PageExport's.
// Functions that return std::optional<int> have printed the error and give
// the exit status; std::nullopt means go on.
namespace DocumentCommand {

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

// The kind of document a document verb's arguments name, by its suffix: the
// first argument that is neither an option nor an option's value; none for
// another suffix or no document.
const KindTraits *KindOfCall(const QStringList &arguments);

// A document verb: the kind is read once from the arguments and handed to
// the verb with them. A call that names no document of a known kind is
// LumoCalc's, whose messages say what is expected.
int Dispatch(const QStringList &arguments, const std::function<int(const KindTraits &, const QStringList &)> &run);

// The registered verb, with the usage line of the kind where its options
// differ from the registered ones.
Verb VerbFor(const QString &name, const KindTraits &kind);

// Parses DOKUMENT and the options the verb allows; prints the usage on failure.
std::optional<Options> parse(const Verb &verb, const QStringList &arguments, AllowedOptions allowed);

std::optional<int> openDocument(const Verb &verb, const QString &path, cModel &model);
// The same for a document of the kind the call was read as; a document of
// another kind, or of one the verb does not support, is refused.
std::optional<int> openDocument(const Verb &verb, const QString &path, const KindTraits &kind, cModel &model,
                                bool supported = true);

// The page is written to -o SEITE exactly as given; without it the page goes
// beside the document.
QString pagePath(const QString &document, const QString &output);

// Of the files a call with several documents writes, the first that an
// earlier one would overwrite: the same path, or one that differs only in
// letter case or Unicode form (one file on a file system that ignores the
// difference); none when all are apart.
std::optional<QString> sharedTarget(const QStringList &targets);

// lumotmpl.dll beside lumo.
std::optional<int> readFramework(cAssembly &archive);

// The export's failure, if any, and the pictures that were not found; an
// existing file is replaced only with --force.
int report(const PageExport::Result &result, const KindTraits &kind);

} // namespace DocumentCommand

} // namespace lumo
