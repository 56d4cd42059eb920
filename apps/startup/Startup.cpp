#include "apps/startup/Startup.h"

#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"
#include "platform/TextHelpers.h"
#include "platform/UserDialogs.h"
#include "platform/cSettings.h"
#include "platform/modRC5.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>

namespace lumo {

Startup::Startup(StartupProgram program)
    : m_program(std::move(program))
{
}

Startup::~Startup()
{
    m_window.reset();
    m_context.reset();
}

QString Startup::WithFinalSlash(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString Startup::CommandLine(const QStringList &arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString Startup::CommandLineDocument(const QString &commandLine, const QString &extension)
{
    // Only blanks are trimmed; a tab or line break belongs to the path.
    QString path = TextHelpers::TrimBlanks(commandLine);
    if (path.endsWith(QLatin1Char('"')))
        path.chop(1);
    if (path.startsWith(QLatin1Char('"')))
        path.remove(0, 1);
    if (path.isEmpty() || extension.isEmpty())
        return {};
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        return {};
    if (!QFileInfo(path).isFile())
        return {};
    return path;
}

// A lock file named after the program in the user's private folder stands
// for the named mutex: it is taken when free and never examined, so a second
// instance starts as the first did.
void Startup::createMutex()
{
    try {
        m_mutex = std::make_unique<QLockFile>(PrivateTempFolder::Path() + m_program.title + QLatin1String("Mutex"));
        m_mutex->tryLock(0);
    } catch (...) {
    }
}

// Qt's own German texts, so that its file dialogs, context menus and
// standard buttons speak the programs' language. The widgets' texts are all
// in the qtbase catalogue; the "qt" catalogue would load every module's.
// A missing catalogue leaves them English; that is no reason to stop.
void Startup::LoadQtTranslations()
{
    static bool loaded = false;
    if (loaded || !QCoreApplication::instance())
        return;
    loaded = true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int Startup::Main(const QStringList &arguments, const WindowFactory &createWindow)
{
    createMutex();
    LoadQtTranslations();

    if (m_programFolder.isEmpty())
        m_programFolder = QCoreApplication::applicationDirPath();
    m_programFolder = WithFinalSlash(m_programFolder);
    m_context = std::make_unique<ProgramContext>(m_program, m_programFolder);

    try {
        if (m_program.wizard)
            m_context->settings = std::make_unique<cSettings>(m_program.title, m_settingsStore);
        gRC5_Init(m_programFolder + QLatin1String("RC5/"), true);
        if (m_program.wizard) {
            m_context->archive.ReadFramework(m_programFolder + QLatin1String("lumotmpl.dll"));
            m_context->document.SetStore(std::make_unique<cModel>(m_program.documentKind));
        }
        m_window = createWindow(*m_context);
        if (!m_window)
            throw LumoError::runtime(91);
        m_window->ShowWindow();
    } catch (...) {
        ShowErrorBox(LumoError::fromCurrent(), m_program.errorTag);
        m_window.reset();
        return 1;
    }

    // A document that cannot be opened is reported as from the recent-files
    // list, on standard error too; the window stays, with its empty document.
    if (m_program.wizard && !m_program.documentExtension.isEmpty()) {
        try {
            const QString document = CommandLineDocument(CommandLine(arguments), m_program.documentExtension);
            if (!document.isEmpty())
                m_window->OpenFile(document);
        } catch (...) {
            ShowErrorBox(LumoError::fromCurrent(m_program.title), QStringLiteral(" Main.Form_Load."));
        }
    }
    return 0;
}

} // namespace lumo
