#pragma once

#include <QString>
#include <exception>
#include <new>
#include <utility>

namespace lumo {

// The one error type of the suite. Inner code never shows an error: it adds
// its tag to the source and passes the error on, so the handler of a user
// command can show where it travelled (" cModel.OpenFile." and so on).
class LumoError : public std::exception
{
public:
    LumoError(qint32 number, QString description, QString source = {});

    qint32 number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }

    // Source extended by CR LF, the tag and the line number, which is always 0.
    LumoError &addTag(QStringView tag);

    void setDescription(QString description) { m_description = std::move(description); }
    void setSource(QString source) { m_source = std::move(source); }

    const char *what() const noexcept override;

    // Standard German description of a runtime error number, empty when unknown.
    static QString standardDescription(qint32 number);
    // An error with one of the runtime numbers and its standard description.
    static LumoError runtime(qint32 number, QString source = {});

    // Any exception as the one error type: a LumoError as it is; running out
    // of memory as error 7, any other standard exception as error 5 with its
    // own text, anything else as error 5, the last two with their standard
    // description where they bring none. A converted error gets source as
    // its source; a LumoError keeps its own.
    static LumoError from(const std::exception_ptr &error, const QString &source = {});
    // The exception being handled; only inside a catch block.
    static LumoError fromCurrent(const QString &source = {});

private:
    qint32 m_number;
    QString m_description;
    QString m_source;
    mutable QByteArray m_what;
};

namespace LumoErrors {
// Application range: hexadecimal 80040000 plus an offset.
constexpr qint32 AppBase = qint32(0x80040000u);
constexpr qint32 app(qint32 offset) { return AppBase + offset; }

constexpr qint32 Binding = app(256);   // support library binding
constexpr qint32 Compiler = app(500);  // exercise compiler
constexpr qint32 Database = app(768);  // SQLite reported a failure
constexpr qint32 Download = app(800);  // network download failed, plus Qt's network error
// Beyond the network errors: a download stopped at the caller's limits.
constexpr qint32 DownloadTooLarge = Download + 1000;
constexpr qint32 DownloadTimeLimit = Download + 1001;

// Runtime numbers used by the programs.
constexpr qint32 InvalidArgument = 5;  // also "name not found" in lookups
constexpr qint32 Overflow = 6;
constexpr qint32 OutOfMemory = 7;
constexpr qint32 SubscriptOutOfRange = 9;
constexpr qint32 BadFileFormat = 48;   // damaged or foreign file: archive, packed data, not a document
constexpr qint32 BadFileName = 52;     // a file name that cannot be used (not valid UTF-8)
constexpr qint32 FileNotFound = 53;
constexpr qint32 PermissionDenied = 70; // a document opened read-only
constexpr qint32 PathFileAccess = 75;
constexpr qint32 PathNotFound = 76;
constexpr qint32 DuplicateKey = 457;
}

// Text of the standard error box: Error, Description and Source lines, then
// the handler's tag followed by the line number.
QString standardErrorText(const LumoError &error, QStringView handlerTag);

// Runs f; a LumoError leaving it gets the tag added, any other exception is
// turned into a LumoError (LumoError::from) first. Use at the top of each procedure that the
// error convention gives a tag.
template<typename F>
decltype(auto) withErrorTag(QStringView tag, F &&f)
{
    try {
        return std::forward<F>(f)();
    } catch (LumoError &e) {
        e.addTag(tag);
        throw;
    } catch (...) {
        LumoError e = LumoError::fromCurrent();
        e.addTag(tag);
        throw e;
    }
}

} // namespace lumo
