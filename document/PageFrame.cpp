/*
 * Builds the HTML frame of an exercise page from the head fields and the framework archive. The
 * frame has a head with meta tags, the framework script, the language plugin and the style either
 * linked or embedded, and a body with headings and two forms. The body ends with a Marker line
 * that InsertScript later replaces with the exercise script, so ToHtml runs before InsertScript.
 * Head texts are trimmed first and written with the escaping each place needs.
 */
#include "document/PageFrame.h"

#include "document/EncodeHtml.h"
#include "platform/LumoError.h"
#include "framework/cAssembly.h"
#include "platform/TextHelpers.h"

namespace lumo {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString PluginPrefix = QStringLiteral("lumoplugin");

QString quoted(const QString &value)
{
    // Only double quotes are escaped, so the value is always written inside double quotes.
    return QLatin1Char('"') + EncodeHtmlAttribute(value) + QLatin1Char('"');
}

// The first entry, by index, whose name fits; empty when none does.
template<typename Match>
QString firstEntry(const cAssembly &archive, Match match)
{
    // The archive's index order decides which of several matching names wins.
    const int count = archive.Count();
    for (int i = 0; i < count; ++i) {
        const QString name = archive.GetKey(i);
        if (match(name))
            return name;
    }
    return QString();
}

bool isFrameworkScript(const QString &name)
{
    // For example, "lumo-core.js" matches here, while "lumo-core.css" matches the style test.
    return name.startsWith(QLatin1String("lumo-")) && name.endsWith(QLatin1String(".js"));
}

bool isFrameworkStyle(const QString &name)
{
    return name.startsWith(QLatin1String("lumo-")) && name.endsWith(QLatin1String(".css"));
}

// Only a two-letter language can match: the name's first characters, as
// many as the prefix has plus two, are compared with prefix + language. A
// shorter language would otherwise pick an entry named just "lumoplugin" or
// "lumoplugin" + one letter.
auto isPluginFor(const QString &language)
{
    const QString wanted = PluginPrefix + language;
    const bool twoLetters = language.size() == 2;
    return [wanted, twoLetters](const QString &name) {
        // For "de" the wanted prefix is "lumopluginde", so "lumopluginde.js" matches and
        // "lumopluginen.js" does not.
        return twoLetters && name.left(PluginPrefix.size() + 2) == wanted;
    };
}

QString scriptLink(const QString &name, bool deferred = false)
{
    return QStringLiteral("<script type=\"text/javascript\" src=") + quoted(name)
        + (deferred ? QStringLiteral(" defer></script>") : QStringLiteral("></script>"));
}

QString embeddedScript(const cAssembly &archive, const QString &name)
{
    // The entry's bytes are read as UTF-8 and inserted as they are, with no escaping.
    return QStringLiteral("<script type=\"text/javascript\">") + QString::fromUtf8(archive.GetData(name))
        + QStringLiteral("</script>");
}

} // namespace

void PageFrame::TrimFields(PageHead &f)
{
    // includeScript is not text and stays as it is.
    for (QString *field : {&f.title, &f.description, &f.pageTopic, &f.audience, &f.pageType, &f.date, &f.author,
                           &f.copyright, &f.id, &f.version, &f.contentLanguage})
        *field = TextHelpers::TrimBlanks(*field);
}

PageHead PageFrame::Trimmed(PageHead fields)
{
    // The fields are taken by value, so the caller's head stays untrimmed.
    TrimFields(fields);
    return fields;
}

QString PageFrame::ToHtml(const PageHead &head, bool previewMode, const cAssembly &archive)
{
    return withErrorTag(u" ucSettings.ToHTML.", [&] {
        const PageHead f = Trimmed(head);
        QString html;
        auto line = [&html](const QString &text) {
            html += text;
            html += CRLF;
        };
        auto meta = [&](const char *name, const QString &value) {
            if (!value.isEmpty())
                line(QStringLiteral("<meta name=\"") + QLatin1String(name) + QStringLiteral("\" content=")
                     + quoted(value) + QStringLiteral(" />"));
        };

        line(QStringLiteral("<!doctype html>"));
        // The lang attribute is written even when the language is empty.
        line(QStringLiteral("<html lang=") + quoted(f.contentLanguage) + QStringLiteral(">"));
        line(QStringLiteral("<head>"));
        // The title is plain text: its "&" stays as written, but a "<" could
        // end the title element early ("</title>") and is written "&lt;".
        if (!f.title.isEmpty())
            line(QStringLiteral("<title>") + QString(f.title).replace(QLatin1Char('<'), QStringLiteral("&lt;"))
                 + QStringLiteral("</title>"));
        // Each meta tag is left out when its field is empty, unlike the two language attributes.
        meta("description", f.description);
        meta("page-topic", f.pageTopic);
        meta("audience", f.audience);
        meta("page-type", f.pageType);
        meta("date", f.date);
        meta("author", f.author);
        meta("copyright", f.copyright);
        meta("id", f.id);
        meta("version", f.version);
        line(QStringLiteral("<meta http-equiv=\"content-language\" content=") + quoted(f.contentLanguage)
             + QStringLiteral(" />"));
        line(QStringLiteral("<meta http-equiv=\"content-script-type\" content=\"text/javascript\" />"));
        line(QStringLiteral("<meta http-equiv=\"content-style-type\" content=\"text/css\" />"));
        line(QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />"));
        // Without it a phone lays the page out 980 px wide and shrinks it.
        line(QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));

        const QString script = firstEntry(archive, isFrameworkScript);
        const QString plugin = firstEntry(archive, isPluginFor(f.contentLanguage));
        const QString style = firstEntry(archive, isFrameworkStyle);
        // A preview always embeds, whatever the include box says, so it needs no files beside the
        // page.
        const bool embed = f.includeScript || previewMode;
        if (!embed) {
            // jQuery is only looked for when linking; an embedded page carries none.
            const QString jquery =
                firstEntry(archive, [](const QString &name) { return name.startsWith(QLatin1String("jquery")); });
            // jQuery stays linked for pages that use it, but deferred: the
            // framework does not need it, and a phone would otherwise parse
            // and run it before the page can be used.
            if (!jquery.isEmpty())
                line(scriptLink(jquery, true));
            // The framework script comes before the plugin in both branches; empty names are
            // skipped.
            for (const QString &name : {script, plugin}) {
                if (!name.isEmpty())
                    line(scriptLink(name));
            }
            if (!style.isEmpty())
                line(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=") + quoted(style)
                     + QStringLiteral(" />"));
        } else {
            for (const QString &name : {script, plugin}) {
                if (!name.isEmpty())
                    line(embeddedScript(archive, name));
            }
            if (!style.isEmpty()) {
                line(QStringLiteral("<style type=\"text/css\">"));
                // The style text is inserted raw between its own lines.
                line(QString::fromUtf8(archive.GetData(style)));
                line(QStringLiteral("</style>"));
            }
        }

        // The head ends with a blank line before the body.
        html += QStringLiteral("</head>") + CRLF + CRLF;
        line(QStringLiteral("<body>"));
        // The reload menu appears only in the exported page, not in the preview.
        if (!previewMode)
            line(QStringLiteral("<p id=\"menu\">&bull; <a href=\"javascript:location.reload()\">Seite neu laden</a></p>"));
        // The h1 is written even when the title is empty; entity encoding also turns CR LF into
        // "<br />".
        line(QStringLiteral("<h1>") + EncodeHtml(f.title, EncodeHtmlEntities) + QStringLiteral("</h1>"));
        // A lone audience or topic would otherwise show a stray "; " beside it.
        const QString separator =
            f.audience.isEmpty() || f.pageTopic.isEmpty() ? QString() : QStringLiteral("; ");
        // With audience "Klasse 5" and an empty topic, this gives "<h2>Klasse 5</h2>".
        line(QStringLiteral("<h2>") + EncodeHtml(f.audience, EncodeHtmlEntities) + separator
             + EncodeHtml(f.pageTopic, EncodeHtmlEntities) + QStringLiteral("</h2>"));
        line(QStringLiteral("<h3>") + EncodeHtml(f.description, EncodeHtmlEntities) + QStringLiteral("</h3>"));
        line(QStringLiteral("<form name=\"frmExercise\" id=\"frmExercise\" action=\"null\" method=\"get\">"
                            "<div id=\"exercise\"></div></form>"));
        // The page id goes into the hidden exerciseGUID field; time and result start at "0".
        line(QStringLiteral("<form name=\"result\" id=\"result\" action=\"speichern\" method=\"post\"><p>"
                            "<input name=\"exerciseGUID\" type=\"hidden\" value=")
             + quoted(f.id)
             + QStringLiteral("><input name=\"exerciseTime\" type=\"hidden\" value=\"0\">"
                              "<input name=\"exerciseResult\" type=\"hidden\" value=\"0\">"
                              "<input name=\"btnSave\" id=\"btnSave\" type=\"button\" value=\"Lösung senden\">"
                              "</p></form>"));
        line(QStringLiteral("<script type=\"text/javascript\">"));
        // The placeholder sits on its own line, indented by a tab, near the end of the frame.
        line(QStringLiteral("\t") + QString::fromUtf16(Marker));
        line(QStringLiteral("</script>"));
        line(QStringLiteral("</body></html>"));
        return html;
    });
}

QString PageFrame::InsertScript(const QString &frame, const QString &script)
{
    const QString marker = QString::fromUtf16(Marker);
    // The last occurrence is taken, so the same text earlier in the head or title does not catch
    // the script.
    const qsizetype at = frame.lastIndexOf(marker);
    // A frame without the marker comes back unchanged, and the script is dropped.
    if (at < 0)
        return frame;
    QString page;
    // The reserve is exact: the frame without the marker plus the script.
    page.reserve(frame.size() - marker.size() + script.size());
    page.append(QStringView(frame).left(at));
    page.append(script);
    page.append(QStringView(frame).mid(at + marker.size()));
    return page;
}

QString PageFrame::FrameworkScriptEntry(const cAssembly &archive)
{
    // This uses the same test and order as ToHtml, so callers get the script name the frame used.
    return firstEntry(archive, isFrameworkScript);
}

} // namespace lumo
