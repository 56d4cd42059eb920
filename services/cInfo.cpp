/*
 * Renders a program's information page as HTML text. The page is a table of product name, version,
 * folder, description and maker, followed by one row per external component with its licence.
 * cInfo keeps the identity and version given at construction. ToHtml builds the page line by line
 * on each call, taking the component rows from licenceRows and the maker values from LumoSite.
 */
#include "services/cInfo.h"

#include "platform/LumoError.h"
#include "services/LumoSite.h"

#include <QList>

namespace lumo {

namespace {

QString link(const QString &address, const QString &text)
{
    // Each link opens outside the current page through target _blank.
    return QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>").arg(address, text);
}

QString link(const QString &address)
{
    // The address doubles as the visible text of the link.
    return link(address, address);
}

QString notUsed(const QString &replacement)
{
    // Gives the value for a component this build does not contain: a fixed German prefix followed
    // by what takes its place.
    return QStringLiteral("In dieser Ausgabe nicht verwendet; ") + replacement;
}

// One table row of the page: the heading goes into a th cell and the value into a td cell, both as
// HTML.
struct Row
{
    QString heading;
    QString value;
};

// The components of this build and where their licences stand. Headings of
// components that this build does not contain stay, saying what took their
// place, so the page reads the same in every program.
QList<Row> licenceRows()
{
    // Built on each call and used only by the Qt row. The order of the returned list is the order
    // of the rows on the page.
    const QString lgpl3 = link(QStringLiteral("https://www.gnu.org/licenses/lgpl-3.0.html"),
                               QStringLiteral("GNU LGPL Version 3"));
    return {
        {QStringLiteral("vbRichClient4"),
         notUsed(QStringLiteral("Datenbank-, Text-, Datei-, Krypto- und Download-Dienste liefert die "
                                "eigene Lumo-Dienstbibliothek im Unterverzeichnis RC5, gebaut auf Qt, "
                                "SQLite, zlib und libsodium (siehe unten)."))},
        {QStringLiteral("Qt"),
         QStringLiteral("Qt 6 (Core, Gui, Widgets, Network): ") + lgpl3 + QStringLiteral(" &ndash; ")
             + link(QStringLiteral("https://doc.qt.io/qt-6/lgpl.html"))},
        {QStringLiteral("SQLite"),
         QStringLiteral("Gemeinfrei (Public Domain): ")
             + link(QStringLiteral("https://www.sqlite.org/copyright.html"))},
        {QStringLiteral("libsodium"),
         QStringLiteral("ISC-Lizenz: ") + link(QStringLiteral("https://opensource.org/license/isc-license-txt"))},
        {QStringLiteral("jQuery"),
         QStringLiteral("MIT-Lizenz (im Script-Framework der erzeugten Seiten): ")
             + link(QStringLiteral("https://jquery.org/license/"))},
        {QStringLiteral("FastLZ"), notUsed(QStringLiteral("Daten werden mit zlib gepackt."))},
        {QStringLiteral("ZLib"),
         QStringLiteral("zlib-Lizenz: ") + link(QStringLiteral("https://zlib.net/zlib_license.html"))},
        {QStringLiteral("LZMA"), notUsed(QStringLiteral("Daten werden mit zlib gepackt."))},
        {QStringLiteral("Cairo-project"), notUsed(QStringLiteral("Grafik und Fenster zeichnet Qt."))},
        {QStringLiteral("Libpixman"), notUsed(QStringLiteral("Grafik und Fenster zeichnet Qt."))},
        {QStringLiteral("LibPng"),
         QStringLiteral("Von Qt und Qt WebEngine f&uuml;r PNG-Bilder genutzt; libpng-Lizenz: ")
             + link(QStringLiteral("http://www.libpng.org/pub/png/src/libpng-LICENSE.txt"))},
        {QStringLiteral("WebKit"),
         QStringLiteral("Vorschau und Info-Seite zeigt Qt WebEngine (Chromium mit der aus WebKit "
                        "hervorgegangenen Engine Blink), LGPL Version 3: ")
             + link(QStringLiteral("https://doc.qt.io/qt-6/qtwebengine-licensing.html"))
             + QStringLiteral(" <br> ")
             + QStringLiteral("Teile aus WebKit unter BSD- und LGPL-Lizenz: ")
             + link(QStringLiteral("https://chromium.googlesource.com/chromium/src/+/main/LICENSE"))},
        {QStringLiteral("Win-WebKit-Cairo-Port"), notUsed(QStringLiteral("an seiner Stelle steht Qt WebEngine."))},
        {QStringLiteral("Libjpeg-turbo"),
         QStringLiteral("Von Qt und Qt WebEngine f&uuml;r JPEG-Bilder genutzt; IJG- und BSD-Lizenz: ")
             + link(QStringLiteral("https://github.com/libjpeg-turbo/libjpeg-turbo/blob/main/LICENSE.md"))},
        {QStringLiteral("C++-Laufzeitbibliothek"),
         QStringLiteral("GNU libstdc++, GPL Version 3 mit GCC Runtime Library Exception: ")
             + link(QStringLiteral("https://www.gnu.org/licenses/gcc-exception-3.1.html"))},
        {QStringLiteral("Inno Setup"),
         notUsed(QStringLiteral("die Programme werden ohne eigenes Setup-Programm verteilt."))},
        {QStringLiteral("EditControls"), notUsed(QStringLiteral("die Eingabefelder stammen aus Qt Widgets."))},
    };
}

}

// Only stores both values; the page is built when ToHtml is called.
cInfo::cInfo(ProgramIdentity program, Version version)
    : m_program(std::move(program))
    , m_version(version)
{
}

QString cInfo::ToHtml() const
{
    // Errors thrown while the page is built are passed on tagged " cInfo.ToHTML.".
    return withErrorTag(u" cInfo.ToHTML.", [&] {
        QString page;
        // Every line ends in CR LF, and everything goes into one string, so rows appear in the
        // order of the calls.
        const auto line = [&](const QString &text) { page += text + QStringLiteral("\r\n"); };
        const auto row = [&](const QString &heading, const QString &value) {
            line(QStringLiteral("<tr><th>") + heading + QStringLiteral("</th><td>") + value
                 + QStringLiteral("</td></tr>"));
        };

        line(QStringLiteral("<!doctype html>"));
        line(QStringLiteral("<html lang=\"de\">"));
        line(QStringLiteral("<head>"));
        line(QStringLiteral("<title>") + m_program.Title + QStringLiteral("</title>"));
        // Declares UTF-8, matching the encoding in which ProgramCommands::WriteInfoPage saves this
        // text.
        line(QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />"));
        line(QStringLiteral("<style type=\"text/css\">"));
        line(QStringLiteral("body { font-family:\"Trebuchet MS\",Verdana,sans-serif; font-size: 12px }"));
        line(QStringLiteral("th { text-align:left; background-color: grey; color:orange; vertical-align: top;}"));
        // This literal carries its own CR LF, so line adds a second one and the page gets an empty
        // line here.
        line(QStringLiteral("</style></head>\r\n"));
        line(QStringLiteral("<body>"));
        line(QStringLiteral("<table>"));

        row(QStringLiteral("Produkt-Name"), m_program.Title);
        // Shows three parts only, Major, Minor and Revision; for example, 1, 0 and 4 read "1.0.4".
        row(QStringLiteral("Programm-Version"),
            QStringLiteral("%1.%2.%3").arg(m_version.Major).arg(m_version.Minor).arg(m_version.Revision));
        // Shows Folder as the identity holds it; identities made by ProgramIdentity::Of end with
        // "/".
        row(QStringLiteral("Anwendungspfad"), m_program.Folder);
        row(QStringLiteral("Beschreibung"), m_program.Description);
        row(QStringLiteral("Autor"), QString::fromUtf16(LumoSite::Author));
        // The maker's name is the text of a link to the maker's address, both taken from LumoSite.
        row(QStringLiteral("Firma"),
            link(QString::fromUtf16(LumoSite::MakerAddress), QString::fromUtf16(LumoSite::Maker)));
        row(QStringLiteral("Internet"), link(QString::fromUtf16(LumoSite::ProgramAddress)));
        row(QStringLiteral("Externe Lizenzen"), QStringLiteral("Alle externen Bibliotheken sind dynamisch gebunden"));
        // The component rows come between the statement on dynamic linking and the closing note on
        // licence files.
        for (const Row &r : licenceRows())
            row(r.heading, r.value);
        row(QStringLiteral("Sonstige"),
            QStringLiteral("Bitte Lizenz-Dateien im Anwendungsverzeichnis und in den Unterverzeichnissen beachten."));

        line(QStringLiteral("</table></body></html>"));
        return page;
    });
}

} // namespace lumo
