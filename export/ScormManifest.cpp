/*
 * Builds the text of a SCORM package manifest and supplies the schema files that the manifest
 * names. Xml writes the document line by line. It derives every identifier from the single prefix
 * made by Identifier, so the organisation, item and resource ids stay consistent. Titles pass
 * through xmlText, and file names pass through href, which percent-encodes before escaping.
 * VersionNamed and VersionName map between ScormVersion and its text form. Schema contents come
 * from the program's built-in resources, and only for names that SchemaFiles lists.
 */
#include "export/ScormManifest.h"

#include <QFile>
#include <QUrl>

namespace lumo {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Text and attribute values alike; characters XML 1.0 cannot carry at all
// (control characters, lone surrogates) are left out.
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is one character beyond the BMP and is copied whole. Without this
        // check, the surrogate test below would drop both halves of every such character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        // Dropped here are unpaired surrogates, C0 controls other than tab, LF and CR, and U+FFFE
        // and U+FFFF.
        if (c.isSurrogate() || (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            || c.unicode() == 0xfffe || c.unicode() == 0xffff)
            continue;
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        // Tab, LF and CR become character references so that attribute values keep them. An XML
        // parser normalises a literal one inside an attribute to a blank.
        case '\t': out += QStringLiteral("&#9;"); break;
        case '\n': out += QStringLiteral("&#10;"); break;
        case '\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

// A file's name as the relative address the manifest gives it: blanks and
// letters beyond ASCII percent-encoded, folders kept.
QString href(const QString &name)
{
    // Letters, digits, the unreserved marks and the listed characters stay as they are; everything
    // else is percent-encoded from its UTF-8 bytes. Keeping '/' preserves folders. Example:
    // "Bilder/Haus 1.png" becomes "Bilder/Haus%201.png", and "ü" becomes "%C3%BC".
    return xmlText(QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArrayLiteral("/-._~!$()*+,;=@"))));
}

} // namespace

std::optional<ScormVersion> ScormManifest::VersionNamed(const QString &name)
{
    if (name == QLatin1String("1.2"))
        return ScormVersion::Scorm12;
    if (name == QLatin1String("2004"))
        return ScormVersion::Scorm2004;
    return std::nullopt;
}

QString ScormManifest::VersionName(ScormVersion version)
{
    return version == ScormVersion::Scorm2004 ? QStringLiteral("2004") : QStringLiteral("1.2");
}

QString ScormManifest::Identifier(const QString &guid)
{
    QString id = QStringLiteral("LUMO-");
    // Any character other than an ASCII letter, digit or hyphen is dropped, GUID braces included,
    // so "{ab-12}" gives "LUMO-AB-12". A GUID with none of these leaves only the five-character
    // prefix, which ScormPackage::Build tests for.
    for (const QChar c : guid) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-')
            id += c.toUpper();
    }
    return id;
}

QStringList ScormManifest::SchemaFiles(ScormVersion version)
{
    if (version == ScormVersion::Scorm12)
        return {QStringLiteral("imscp_rootv1p1p2.xsd"), QStringLiteral("imsmd_rootv1p2p1.xsd"),
                QStringLiteral("adlcp_rootv1p2.xsd"), QStringLiteral("ims_xml.xsd")};
    return {QStringLiteral("imscp_v1p1.xsd"), QStringLiteral("adlcp_v1p3.xsd"), QStringLiteral("xml.xsd")};
}

QByteArray ScormManifest::SchemaFile(ScormVersion version, const QString &name)
{
    // Only a listed name reaches the resource path, so a name with folders or ".." selects
    // nothing. A resource that cannot be opened also gives an empty array.
    if (!SchemaFiles(version).contains(name))
        return {};
    QFile file(QStringLiteral(":/lumo/scorm/%1/%2")
                   .arg(version == ScormVersion::Scorm12 ? QStringLiteral("scorm12") : QStringLiteral("scorm2004"), name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ScormManifest::Xml(ScormVersion version, const QString &guid, const QString &title, const QString &launch,
                           const QStringList &files)
{
    const bool v12 = version == ScormVersion::Scorm12;
    const QString id = Identifier(guid);
    const QString name = xmlText(title);
    QString xml;
    // Every line, the closing tag included, ends in CR LF.
    auto line = [&xml](const QString &text) {
        xml += text;
        xml += CRLF;
    };
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    line(QStringLiteral("<manifest identifier=\"%1\" version=\"1\"").arg(id));
    if (v12) {
        line(QStringLiteral("  xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\""));
        line(QStringLiteral("  xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\""));
        line(QStringLiteral("  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
        line(QStringLiteral("  xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 "
                            "imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 "
                            "imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">"));
    } else {
        line(QStringLiteral("  xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\""));
        line(QStringLiteral("  xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_v1p3\""));
        line(QStringLiteral("  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
        line(QStringLiteral("  xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd "
                            "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd\">"));
    }
    line(QStringLiteral("  <metadata>"));
    line(QStringLiteral("    <schema>ADL SCORM</schema>"));
    // The 2004 form names its edition in schemaversion; 1.2 gives only the number.
    line(QStringLiteral("    <schemaversion>%1</schemaversion>")
             .arg(v12 ? QStringLiteral("1.2") : QStringLiteral("2004 4th Edition")));
    line(QStringLiteral("  </metadata>"));
    // The suffixes -ORG, -ITEM and -SCO keep the three identifiers distinct while they share the
    // package's prefix. The item's identifierref points at the resource written below.
    line(QStringLiteral("  <organizations default=\"%1-ORG\">").arg(id));
    line(QStringLiteral("    <organization identifier=\"%1-ORG\">").arg(id));
    line(QStringLiteral("      <title>%1</title>").arg(name));
    line(QStringLiteral("      <item identifier=\"%1-ITEM\" identifierref=\"%1-SCO\">").arg(id));
    line(QStringLiteral("        <title>%1</title>").arg(name));
    // The page reports passed from half the points on; a 1.2 platform that
    // judges by itself is told the same.
    if (v12)
        line(QStringLiteral("        <adlcp:masteryscore>50</adlcp:masteryscore>"));
    line(QStringLiteral("      </item>"));
    line(QStringLiteral("    </organization>"));
    line(QStringLiteral("  </organizations>"));
    line(QStringLiteral("  <resources>"));
    // Version 1.2 spells the attribute scormtype and 2004 spells it scormType. The launch page is
    // expected among the files too, so it appears both as the resource's href and as a file entry.
    line(QStringLiteral("    <resource identifier=\"%1-SCO\" type=\"webcontent\" %2=\"sco\" href=\"%3\">")
             .arg(id, v12 ? QStringLiteral("adlcp:scormtype") : QStringLiteral("adlcp:scormType"), href(launch)));
    // Files are listed in the order given, each encoded like the launch page.
    for (const QString &file : files)
        line(QStringLiteral("      <file href=\"%1\"/>").arg(href(file)));
    line(QStringLiteral("    </resource>"));
    line(QStringLiteral("  </resources>"));
    line(QStringLiteral("</manifest>"));
    return xml;
}

} // namespace lumo
