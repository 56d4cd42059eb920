#pragma once

#include "framework/cAssembly.h"
#include "document/Document.h"
#include "document/cModel.h"

#include <QString>
#include <memory>

namespace lumo {

class cSettings;

// What differs between the start-ups of the three programs.
struct StartupProgram
{
    QString title;             // "LumoCalc"
    QString documentExtension; // ".lumocalc"; empty: no document on the command line
    QString errorTag;          // tag of the start-up error box
    bool wizard = true;        // settings object, framework archive, document store, command line
    DocumentKind documentKind = DocumentKind::Calc; // wizards only

    static StartupProgram LumoCalc();
    static StartupProgram LumoQuiz();
    static StartupProgram LumoCode();
};

// What the start-up routine establishes for the program and hands to the
// window it creates: who the program is and where it stands, and in the
// wizards the settings, the framework archive and the open document with
// its store. The context outlives the window; the windows and the
// editors take what they need from it instead of from process-wide objects.
struct ProgramContext
{
    ProgramContext(StartupProgram program, const QString &folder);
    ~ProgramContext();
    ProgramContext(const ProgramContext &) = delete;
    ProgramContext &operator=(const ProgramContext &) = delete;

    const QString &Title() const { return program.title; }

    StartupProgram program;
    // The program folder, always ending with "/".
    QString folder;
    // The wizard's settings; null in LumoCode.
    std::unique_ptr<cSettings> settings;
    // The framework archive as read from "lumotmpl.dll"; empty in LumoCode.
    cAssembly archive;
    // The open document: its store (of the program's kind; none in
    // LumoCode), file, title, structural history and unsaved-changes mark.
    // The editors mark it modified when their Save wrote pending changes
    // into the store; the window follows the mark.
    Document document;
};

} // namespace lumo
