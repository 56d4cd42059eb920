/*
 * Checks how exceptions become LumoError values. LumoError::fromCurrent converts whatever is in
 * flight, withErrorTag appends a procedure tag to the source and rethrows, and RunCommand catches
 * everything, reports through UserDialogs and returns false. The single table from thrownKinds
 * drives all three tests with the number, description and source expected for each kind of throw.
 * RecordingDialogs captures the error box, so no real dialog appears.
 */
#include "platform/LumoError.h"
#include "RecordingDialogs.h"
#include "platform/RunCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace lumo {

namespace {

// One row of the table: a label for failure messages, a callable that throws, and the LumoError
// fields expected after conversion.
struct ThrownKind
{
    const char *name;
    std::function<void()> raise;
    qint32 number;
    QString description;
    QString source;
};

// Passed as the source for exceptions that are not LumoErrors.
const QString Title = QStringLiteral("LumoCode");

QList<ThrownKind> thrownKinds()
{
    // A LumoError keeps its own fields, and one made by runtime() has an empty source. bad_alloc
    // becomes 7. A standard exception becomes 5 with its text, or with the default description
    // when that text is empty. Any other thrown value also becomes 5 with the default description.
    return {
        {"LumoError keeps everything",
         [] { throw LumoError(LumoErrors::Compiler, QStringLiteral("Zeile 3: Klammer fehlt"), QStringLiteral(" cCompiler.ToHtml.")); },
         LumoErrors::Compiler, QStringLiteral("Zeile 3: Klammer fehlt"), QStringLiteral(" cCompiler.ToHtml.")},
        {"LumoError without source keeps it empty",
         [] { throw LumoError::runtime(LumoErrors::FileNotFound); },
         53, QStringLiteral("Datei nicht gefunden"), QString()},
        {"out of memory",
         [] { throw std::bad_alloc(); },
         7, QStringLiteral("Nicht genügend Speicher"), Title},
        {"standard exception with its text",
         [] { throw std::runtime_error("Größe überschritten"); },
         5, QStringLiteral("Größe überschritten"), Title},
        {"standard exception without text",
         [] { throw std::runtime_error(""); },
         5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"), Title},
        {"anything else",
         [] { throw 42; },
         5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"), Title},
    };
}

TEST(ErrorConversion, EveryExceptionBecomesALumoError)
{
    for (const ThrownKind &kind : thrownKinds()) {
        // A placeholder that the catch block overwrites.
        LumoError error(0, QString());
        try {
            kind.raise();
            FAIL() << kind.name << " threw nothing";
        } catch (...) {
            // Must be called inside the catch, because it inspects the exception currently being
            // handled.
            error = LumoError::fromCurrent(Title);
        }
        EXPECT_EQ(error.number(), kind.number) << kind.name;
        EXPECT_EQ(error.description(), kind.description) << kind.name;
        EXPECT_EQ(error.source(), kind.source) << kind.name;
    }
}

TEST(ErrorConversion, TaggedProceduresConvertBeforeAddingTheirTag)
{
    for (const ThrownKind &kind : thrownKinds()) {
        try {
            withErrorTag(u" frmMain.ShowInfoDialog.", kind.raise);
            FAIL() << kind.name << " threw nothing";
        } catch (const LumoError &error) {
            EXPECT_EQ(error.number(), kind.number) << kind.name;
            EXPECT_EQ(error.description(), kind.description) << kind.name;
            // Inside a procedure a foreign error has no source yet.
            const QString before = kind.source == Title ? QString() : kind.source;
            // The tag and a trailing "0" are added after "\r\n". For example, bad_alloc gives
            // "\r\n frmMain.ShowInfoDialog.0", and the compiler error gives "
            // cCompiler.ToHtml.\r\n frmMain.ShowInfoDialog.0".
            EXPECT_EQ(error.source(), before + QStringLiteral("\r\n frmMain.ShowInfoDialog.0")) << kind.name;
        }
    }
}

TEST(RunCommand, ShowsTheStandardErrorBoxWithTheHandlersTag)
{
    for (const ThrownKind &kind : thrownKinds()) {
        RecordingDialogs dialogs;
        // A fresh RecordingDialogs object per row, so each box is counted alone.
        EXPECT_FALSE(RunCommand(u" Main.mnuNewFile_Click.", kind.raise, Title)) << kind.name;
        ASSERT_EQ(dialogs.messages.size(), 1) << kind.name;
        const RecordingDialogs::Message &box = dialogs.messages.first();
        EXPECT_EQ(box.title, QStringLiteral("Fehler...")) << kind.name;
        EXPECT_EQ(box.icon, UserDialogs::Icon::Critical) << kind.name;
        EXPECT_EQ(box.buttons, UserDialogs::Buttons::Ok) << kind.name;
        // The box text is "Error: n\r\nDescription: d\r\nSource: s" followed by the handler's tag.
        // Unlike withErrorTag, a foreign error here keeps Title as its source ahead of the tag.
        EXPECT_EQ(box.text, QStringLiteral("Error: ") + QString::number(kind.number) + QStringLiteral("\r\nDescription: ")
                                + kind.description + QStringLiteral("\r\nSource: ") + kind.source
                                + QStringLiteral("\r\n Main.mnuNewFile_Click.0"))
            << kind.name;
    }
}

TEST(RunCommand, ACommandWithoutErrorShowsNothing)
{
    RecordingDialogs dialogs;
    int runs = 0;
    // The title argument is left out; with no error it is never used.
    EXPECT_TRUE(RunCommand(u" Main.mnuNewFile_Click.", [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

}

} // namespace lumo
