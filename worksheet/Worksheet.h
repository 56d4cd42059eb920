#pragma once

#include "export/PageExport.h"
#include "platform/LumoError.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumo {

// A worksheet of one document for the classroom: a PDF on A4 with the drawn
// copies of a LumoCalc document or the questions of a LumoQuiz document, and
// optionally an answer key. The page is exported into a private folder and
// printed by the worksheet program (lumosheet), which runs the page's own
// script with a seeded random generator: the same seed gives the same sheet,
// and the key is what the page itself would accept. Without widgets; the
// wizards and the lumo tool share it.
class Worksheet
{
public:
    static constexpr int MinCopies = 1;
    static constexpr int MaxCopies = 40;
    // Seeds offered by NewSeed stay short enough to type off a sheet.
    static constexpr quint32 MaxDrawnSeed = 999999;
    // Lines of room to work under each task of a LumoCalc sheet.
    static constexpr int DefaultSpace = 6;
    static constexpr int MaxSpace = 30;
    // The error number of a worksheet that could not be made.
    static constexpr qint32 ErrorNumber = LumoErrors::app(900);
    // The printer is stopped after this long (an exercise script that never
    // ends); LUMO_SHEET_TIME_LIMIT (seconds) shortens it for tests.
    static constexpr int TimeLimitSeconds = 60;
    // The memory the page's scripts may take in the printer's engine; the
    // printer as a whole (the engine's own processes and the pictures
    // decoded for print besides) may hold twice as much.
    static constexpr int MemoryLimitMb = 512;

    struct Options
    {
        int copies = 1; // LumoCalc only; a quiz sheet is one copy
        bool key = true;
        quint32 seed = 1;
        int space = DefaultSpace; // LumoCalc only: lines to work in under the task
    };

    // One drawn copy of a LumoCalc sheet.
    struct Copy
    {
        int variant = 0; // counted from 1 in document order
        QString text; // the task's text with its values
        QStringList answers; // per field, as the page shows the right answer
    };
    // One question of a LumoQuiz sheet.
    struct Question
    {
        QString text;
        QList<bool> right; // per response shown (multiple choice, true or false)
        // Short answers and numbers: the accepted answers as the key names
        // them; matching: "Hund → bellt" per pair.
        QStringList answers;
    };

    struct Result
    {
        QString pdf;
        QList<Copy> copies;
        QList<Question> questions;
        PageExport::FileReport pictures; // pictures missing from the sheet
    };

    // A new seed, 1 to MaxDrawnSeed.
    static quint32 NewSeed();
    // The seed a user typed: a whole number from 0 to 4294967295, blanks
    // around it allowed.
    static std::optional<quint32> ParseSeed(const QString &text);
    static QString SeedError(const QString &text);
    // The copies a LumoCalc sheet has unless asked otherwise: one per
    // variant, within MinCopies and MaxCopies.
    static int DefaultCopies(int variants);
    static QString CopiesError();
    static QString SpaceError();
    // The PDF's path for a name the user chose: ".pdf" is added unless it
    // ends so already.
    static QString PdfPath(const QString &chosen);
    // The PDF beside the document, named after it.
    static QString PdfBesideDocument(const QString &documentPath);
    // The worksheet program: lumosheet beside this program, or the one that
    // LUMO_SHEET_PROGRAM names.
    static QString Program();
    // The time limit in force, in seconds.
    static int TimeLimit();
    // What a sheet stopped at a limit says: "Das Arbeitsblatt wurde
    // abgebrochen: Die Aufgabe rechnet länger als 60 Sekunden." and
    // "... braucht mehr als 512 MB Speicher.".
    static QString TimeLimitError(int seconds = TimeLimitSeconds);
    static QString MemoryLimitError();

    // Builds the page (a compile error comes as the export's LumoError),
    // prints it and writes the PDF atomically to pdfPath; the old file stays
    // on every failure. Errors of printing come as ErrorNumber with a German
    // description, tagged " Worksheet.Make."; a printer past the time or
    // memory limit is ended with every process it started.
    static Result Make(const PageExport &exporter, const Options &options, const QString &pdfPath);
};

} // namespace lumo
