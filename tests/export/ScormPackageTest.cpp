// Packages for learning platforms: the manifest (goldens, inputs beside
// them), the package's files as unzip reads them, and lumo export --scorm
// for one document and for a folder of them.
#include "CalcDocuments.h"
#include "LumoRun.h"
#include "QuizDocuments.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "document/cModel.h"
#include "export/ScormManifest.h"
#include "export/ScormPackage.h"
#include "framework/cAssembly.h"
#include "platform/LumoError.h"
#include "platform/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace lumo {

namespace {

const QString GoldenDir = QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/export/golden/scorm/");

// Runs the system unzip tool with the given arguments and returns everything it wrote to standard
// output. The locale is pinned to C.UTF-8 so that entry names with letters such as "ö" come out in
// one known encoding, which callers decode with fromUtf8. A run that times out after 60 seconds or
// crashes reports -1 through exitCode, and no test accepts that value.
QByteArray unzip(const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("unzip"), arguments);
    const bool finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    if (exitCode)
        *exitCode = finished ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

// With -Z1, unzip prints one entry name per line in archive order. Empty lines are dropped, so an
// empty listing gives an empty list. The order matters because tests compare it with
// ScormPackage::Result::files.
QStringList namesIn(const QString &zip)
{
    return QString::fromUtf8(unzip({QStringLiteral("-Z1"), zip})).split(u'\n', Qt::SkipEmptyParts);
}

// The manifest parsed as XML: the resource's launch page and the files it
// lists (addresses decoded); a parse error fails the test.
struct ParsedManifest
{
    QString schemaVersion;
    QString launch;
    QString scormType;
    QStringList files;
    QStringList titles;
};

// Only start elements are looked at. Every title element is collected wherever it stands. When
// there are several resources, the last one's href wins. The scormtype attribute is matched
// case-insensitively but stored under its qualified name, so the tests can tell the two versions'
// spellings apart.
ParsedManifest parseManifest(const QByteArray &xml)
{
    ParsedManifest parsed;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("schemaversion"))
            parsed.schemaVersion = reader.readElementText();
        else if (name == QLatin1String("title"))
            parsed.titles << reader.readElementText();
        else if (name == QLatin1String("resource")) {
            // Hrefs are percent-decoded so that they compare equal to raw file names like "Größe
            // b.png", which the manifest has to write as URL-escaped text.
            parsed.launch = QUrl::fromPercentEncoding(reader.attributes().value(QLatin1String("href")).toUtf8());
            for (const auto &attribute : reader.attributes()) {
                if (attribute.name().compare(QLatin1String("scormtype"), Qt::CaseInsensitive) == 0)
                    parsed.scormType = attribute.qualifiedName().toString() + u'=' + attribute.value().toString();
            }
        } else if (name == QLatin1String("file"))
            parsed.files << QUrl::fromPercentEncoding(reader.attributes().value(QLatin1String("href")).toUtf8());
    }
    // EXPECT rather than ASSERT, so a parse error is reported while the partial result is still
    // returned and the caller's other checks still run.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return parsed;
}

TEST(ScormManifest, MatchesTheGoldens)
{
    // Each input is read in name order. It holds "key: value" lines; repeated "file" keys build
    // the file list in the order written. Keys other than guid, title, launch and file are
    // ignored.
    for (const QString &input : QDir(GoldenDir).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(input.toStdString());
        QString guid, title, launch;
        QStringList files;
        const QStringList lines = QString::fromUtf8(TestFiles::read(GoldenDir + input)).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            const QString key = line.left(colon), value = line.mid(colon + 2);
            if (key == QLatin1String("guid"))
                guid = value;
            else if (key == QLatin1String("title"))
                title = value;
            else if (key == QLatin1String("launch"))
                launch = value;
            else if (key == QLatin1String("file"))
                files << value;
        }
        // chopped(4) drops ".txt". The golden for each version is then named
        // stem-<VersionName>.xml beside the input.
        const QString stem = input.chopped(4);
        for (const ScormVersion version : {ScormVersion::Scorm12, ScormVersion::Scorm2004}) {
            // Both versions are rendered from the same inputs. The output is first compared byte
            // for byte with the golden, then parsed back so that its meaning is checked
            // independently of formatting.
            const QByteArray xml = ScormManifest::Xml(version, guid, title, launch, files).toUtf8();
            EXPECT_TRUE(TestFiles::matchesGolden(
                GoldenDir + stem + u'-' + ScormManifest::VersionName(version) + QStringLiteral(".xml"), xml));
            const ParsedManifest parsed = parseManifest(xml);
            EXPECT_EQ(parsed.files, files);
            EXPECT_EQ(parsed.launch, launch);
            EXPECT_EQ(parsed.schemaVersion,
                      version == ScormVersion::Scorm12 ? QStringLiteral("1.2") : QStringLiteral("2004 4th Edition"));
            // Both versions put scormtype under the adlcp prefix, but 1.2 writes it in lower case
            // and 2004 writes scormType with a capital T.
            EXPECT_EQ(parsed.scormType, version == ScormVersion::Scorm12 ? QStringLiteral("adlcp:scormtype=sco")
                                                                        : QStringLiteral("adlcp:scormType=sco"));
            // Characters XML cannot carry are left out of the title, nothing else.
            QString plain = title;
            // The class covers the C0 control characters except tab, line feed and carriage
            // return, which are the ones XML 1.0 cannot carry. The title is expected twice because
            // parseManifest collects every title element.
            plain.remove(QRegularExpression(QStringLiteral("[\\x00-\\x08\\x0b\\x0c\\x0e-\\x1f]")));
            EXPECT_EQ(parsed.titles, (QStringList{plain, plain}));
        }
    }
}

TEST(ScormManifest, IdentifiersAndVersions)
{
    // Braces are dropped, letters are upper-cased and "LUMO-" is put in front. The "<&>" case
    // shows that unfit characters are removed rather than escaped, leaving only the prefix.
    EXPECT_EQ(ScormManifest::Identifier(QStringLiteral("{a1b2c3d4-e5f6-4789-8abc-def012345678}")),
              QStringLiteral("LUMO-A1B2C3D4-E5F6-4789-8ABC-DEF012345678"));
    EXPECT_EQ(ScormManifest::Identifier(QStringLiteral("<&>")), QStringLiteral("LUMO-"));
    EXPECT_EQ(ScormManifest::VersionNamed(QStringLiteral("1.2")), ScormVersion::Scorm12);
    EXPECT_EQ(ScormManifest::VersionNamed(QStringLiteral("2004")), ScormVersion::Scorm2004);
    // VersionNamed accepts only the exact names "1.2" and "2004". An empty string, an unknown
    // version, a trailing space and "12" all give an empty result.
    for (const QString &bad : {QString(), QStringLiteral("1.3"), QStringLiteral("2004 "), QStringLiteral("12")})
        EXPECT_FALSE(ScormManifest::VersionNamed(bad)) << bad.toStdString();
}

class ScormPackageTest : public ::testing::Test
{
protected:
    // Every test gets a fresh temporary root with doc/bilder and pakete and loads the framework
    // archive. It also writes two pictures: one in a subfolder, and one at the document root whose
    // name has a space and an umlaut. An ASSERT failing here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("doc/bilder")) && root.mkpath(QStringLiteral("pakete")));
        archive.ReadFramework(QStringLiteral(LUMO_TEST_ARCHIVE));
        TestFiles::write(path(QStringLiteral("doc/bilder/a.png")), TestFiles::png("A"));
        TestFiles::write(path(QStringLiteral("doc/Größe b.png")), TestFiles::png("B"));
    }

    QString path(const QString &relative) const { return root.filePath(relative); }

    // Embedding head: the package links the framework all the same.
    QString calcDocument(const QString &name, const QString &extraCode = {})
    {
        // V1 refers to "bilder\\a.png" with a backslash separator, which has to resolve to
        // doc/bilder/a.png. V2 refers to fehlt.png, which is never written, so every package of
        // this document reports it as missing. extraCode becomes V2's code. Calling this again
        // with the same name rewrites the file.
        const QString document = path(QStringLiteral("doc/") + name);
        CalcDocuments::write(document,
                             {{QStringLiteral("V1"), 1, QStringLiteral("3 + 4 = {$x}"), QStringLiteral("$x = 3 + 4"),
                               QStringLiteral("bilder\\a.png")},
                              {QStringLiteral("V2"), 2, QStringLiteral("zwei"), extraCode, QStringLiteral("fehlt.png")}});
        return document;
    }

    QString quizDocument(const QString &name)
    {
        // An empty schema script is passed to writeFromSql, then one head row and one question are
        // inserted. The title "Formen & Farben" exercises XML and HTML escaping. The question's
        // picture "Größe b.png" is written by SetUp at the document root.
        const QString document = path(QStringLiteral("doc/") + name);
        QuizDocuments::writeFromSql(document, QString());
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO head (headGUID,headTitle,headIncludes,headContentLanguage,"
                                              "headVersion,headDate) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("B0C1D2E3-F405-4617-8829-3A4B5C6D7E8F"), QStringLiteral("Formen & Farben"),
                                0, QStringLiteral("de"), 1, QStringLiteral("2024-01-02")});
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,"
                                              "bodyGuelty1) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("Q"), 1, QStringLiteral("Rund?"), QStringLiteral("Größe b.png"),
                                QStringLiteral("ja"), 1});
        return document;
    }

    // The temporary directory and everything in it is removed when the fixture is destroyed.
    // archive holds the framework files that packages copy from.
    QTemporaryDir dir;
    QDir root;
    cAssembly archive;
};

TEST_F(ScormPackageTest, PackagesHoldPageFrameworkAndPictures)
{
    // pictures lists the picture entries expected in the zip, in order; missing lists the picture
    // names that Write is expected to report as absent.
    struct Case
    {
        DocumentKind kind;
        ScormVersion version;
        QString title;
        QStringList pictures;
        QStringList missing;
    };
    const QList<Case> cases = {
        {DocumentKind::Calc, ScormVersion::Scorm12, QStringLiteral("Addition"), {QStringLiteral("a.png")},
         {QStringLiteral("fehlt.png")}},
        {DocumentKind::Calc, ScormVersion::Scorm2004, QStringLiteral("Addition"), {QStringLiteral("a.png")},
         {QStringLiteral("fehlt.png")}},
        {DocumentKind::Quiz, ScormVersion::Scorm12, QStringLiteral("Formen & Farben"),
         {QStringLiteral("Größe b.png")}, {}},
        {DocumentKind::Quiz, ScormVersion::Scorm2004, QStringLiteral("Formen & Farben"),
         {QStringLiteral("Größe b.png")}, {}},
    };
    for (const Case &c : cases) {
        const QString versionName = ScormManifest::VersionName(c.version);
        SCOPED_TRACE((c.title + u' ' + versionName).toStdString());
        // Every case rewrites its document and writes to the same zip path, so each Write replaces
        // the package of the case before it.
        const QString document = c.kind == DocumentKind::Calc ? calcDocument(QStringLiteral("rechnen.lumocalc"))
                                                               : quizDocument(QStringLiteral("fragen.lumoquiz"));
        cModel model(c.kind);
        model.OpenFile(document);
        const ScormPackage package(c.kind, model, archive, document);
        const QString zip = path(QStringLiteral("pakete/paket.zip"));
        const ScormPackage::Result result = package.Write(zip, c.version);
        // gtest evaluates the streamed message only when the assertion fails, so result.failure is
        // dereferenced only when it is set.
        ASSERT_FALSE(result.failure) << result.failure->Text().toStdString();
        EXPECT_EQ(result.pictures.missing, c.missing);

        int exitCode = -1;
        // -tq tests the CRC of every entry quietly; exit code 0 means the whole archive reads back
        // intact.
        unzip({QStringLiteral("-tq"), zip}, &exitCode);
        EXPECT_EQ(exitCode, 0);
        const QStringList names = namesIn(zip);
        EXPECT_EQ(names, result.files);
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), ScormPackage::ManifestName);

        // The manifest names every other file of the zip but the schema files, which lie at the root.
        const QStringList schemas = ScormManifest::SchemaFiles(c.version);
        const ParsedManifest manifest = parseManifest(unzip({QStringLiteral("-p"), zip, ScormPackage::ManifestName}));
        // The layout is the manifest first, then the content files the manifest lists, then the
        // schema files. For example, 7 names with 2 schemas give mid(1, 4), which is names 1 to 4.
        EXPECT_EQ(manifest.files, names.mid(1, names.size() - 1 - schemas.size()));
        EXPECT_EQ(names.mid(names.size() - schemas.size()), schemas);
        // Every schema the manifest's schemaLocation names, and every one these import by a relative name, is
        // in the zip.
        const QString xml = QString::fromUtf8(unzip({QStringLiteral("-p"), zip, ScormPackage::ManifestName}));
        // A schemaLocation value is a space-separated list that pairs namespaces with locations.
        // Only words ending in .xsd without "://" count as local files that have to be in the zip.
        const QRegularExpression location(QStringLiteral("schemaLocation\\s*=\\s*\"([^\"]*)\""));
        QStringList named;
        // The lambda gathers the texts of the schema files, so that a single loop scans the
        // manifest and every schema alike.
        for (const QString &text : QStringList{xml} + [&] {
                 QStringList files;
                 for (const QString &schema : schemas)
                     files << QString::fromUtf8(unzip({QStringLiteral("-p"), zip, schema}));
                 return files;
             }()) {
            for (auto it = location.globalMatch(text); it.hasNext();) {
                const QStringList words = it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (const QString &word : words)
                    if (word.endsWith(QLatin1String(".xsd")) && !word.contains(QLatin1String("://")))
                        named << word;
            }
        }
        // At least one local schema has to be found; otherwise the containment loop below would
        // pass with nothing to check.
        EXPECT_FALSE(named.isEmpty());
        for (const QString &file : named)
            EXPECT_TRUE(names.contains(file)) << file.toStdString();
        EXPECT_EQ(manifest.launch, ScormPackage::LaunchPage);
        EXPECT_EQ(manifest.titles, (QStringList{c.title, c.title}));

        // The page links the framework, the language's plugin and the runtime of the version made.
        const QString page = QString::fromUtf8(unzip({QStringLiteral("-p"), zip, ScormPackage::LaunchPage}));
        // The runtime tag, whose data-scorm holds the version name, has to stand directly before
        // </head>, with a CRLF line end between them.
        EXPECT_TRUE(page.contains(QStringLiteral("<script type=\"text/javascript\" src=\"lumoscorm-1.0.0.js\" "
                                                 "data-scorm=\"%1\"></script>\r\n</head>")
                                      .arg(versionName)));
        // The expected order is manifest, page, every archive file the page links by src or href
        // (in archive order), then pictures, then schemas. Framework files the page does not link
        // are left out of the package.
        QStringList expected{ScormPackage::ManifestName, ScormPackage::LaunchPage};
        for (int i = 0; i < archive.Count(); ++i) {
            const QString name = archive.GetKey(i);
            const bool linked = page.contains(QStringLiteral("src=\"%1\"").arg(name))
                || page.contains(QStringLiteral("href=\"%1\"").arg(name));
            if (linked)
                expected << name;
        }
        // This guards the link scan itself: the core script and stylesheet, the "de" language
        // plugin and the runtime script have to be among the files found.
        EXPECT_TRUE(expected.contains(QStringLiteral("lumo-1.0.0.js")) && expected.contains(QStringLiteral("lumo-1.0.0.css"))
                    && expected.contains(QStringLiteral("lumopluginde.js")) && expected.contains(ScormPackage::RuntimeScript));
        expected << c.pictures << schemas;
        EXPECT_EQ(names, expected);
        // A question shows its picture by name, beside the page.
        if (c.kind == DocumentKind::Quiz)
            EXPECT_TRUE(page.contains(c.pictures.first().toHtmlEscaped()) || page.contains(c.pictures.first()));
        // The runtime script has to be copied from the framework archive byte for byte.
        EXPECT_EQ(unzip({QStringLiteral("-p"), zip, ScormPackage::RuntimeScript}),
                  archive.GetData(ScormPackage::RuntimeScript));
    }
}

TEST_F(ScormPackageTest, TwinPicturesAndUnsafeNamesGetEntriesOfTheirOwn)
{
    // Five questions point at four files. Two of them share the base name x.png in different
    // folders, one differs from them only in case, and one has a colon in its name. The last
    // question reuses the first question's picture.
    ASSERT_TRUE(root.mkpath(QStringLiteral("doc/a")) && root.mkpath(QStringLiteral("doc/b"))
                && root.mkpath(QStringLiteral("doc/c")));
    TestFiles::write(path(QStringLiteral("doc/a/x.png")), TestFiles::png("Ax"));
    TestFiles::write(path(QStringLiteral("doc/b/x.png")), TestFiles::png("Bx"));
    TestFiles::write(path(QStringLiteral("doc/c/X.png")), TestFiles::png("CX"));
    TestFiles::write(path(QStringLiteral("doc/zeit 10:30.png")), TestFiles::png("Zeit"));
    const QString document = path(QStringLiteral("doc/zwillinge.lumoquiz"));
    QuizDocuments::writeFromSql(document, QString());
    const QStringList images = {QStringLiteral("a/x.png"), QStringLiteral("b\\x.png"), QStringLiteral("c/X.png"),
                                QStringLiteral("zeit 10:30.png"), QStringLiteral("a/x.png")};
    for (int i = 0; i < images.size(); ++i)
        QuizDocuments::execute(document,
                               QStringLiteral("INSERT INTO body (bodyGUID,bodyId,bodyQuestion,bodyImage,bodyResponse1,"
                                              "bodyGuelty1) VALUES (?,?,?,?,?,?)"),
                               {QStringLiteral("Q%1").arg(i), i + 1, QStringLiteral("Frage"), images.at(i),
                                QStringLiteral("ja"), 1});
    cModel model(DocumentKind::Quiz);
    model.OpenFile(document);
    const QString zip = path(QStringLiteral("pakete/zwillinge.zip"));
    const ScormPackage::Result result =
        ScormPackage(DocumentKind::Quiz, model, archive, document).Write(zip, ScormVersion::Scorm2004);
    ASSERT_FALSE(result.failure) << result.failure->Text().toStdString();
    EXPECT_TRUE(result.pictures.missing.isEmpty() && result.pictures.refused.isEmpty());

    int exitCode = -1;
    unzip({QStringLiteral("-tq"), zip}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    // The schema files the manifest names stand at the end and are no part
    // of the page.
    QStringList names = namesIn(zip);
    // Schema entries are removed by their .xsd suffix, so that the pictures are the last entries
    // and the manifest's list can be compared directly.
    names.removeIf([](const QString &name) { return name.endsWith(QLatin1String(".xsd")); });
    // The second x.png gets "-2" and the case twin X.png gets "-3", so the counter runs across
    // names that differ only in case. The colon becomes an underscore, and the reused picture is
    // stored only once.
    const QStringList pictures = {QStringLiteral("x.png"), QStringLiteral("x-2.png"), QStringLiteral("X-3.png"),
                                  QStringLiteral("zeit 10_30.png")};
    EXPECT_EQ(names.mid(names.size() - pictures.size()), pictures);
    EXPECT_EQ(parseManifest(unzip({QStringLiteral("-p"), zip, ScormPackage::ManifestName})).files, names.mid(1));
    // Comparing contents proves that each entry holds its own source file and not its twin's.
    const QList<QByteArray> content = {TestFiles::png("Ax"), TestFiles::png("Bx"), TestFiles::png("CX"),
                                       TestFiles::png("Zeit")};
    for (qsizetype i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(unzip({QStringLiteral("-p"), zip, pictures.at(i)}), content.at(i)) << pictures.at(i).toStdString();

    // Each question names its own picture; the first and the last share one.
    const QString page = QString::fromUtf8(unzip({QStringLiteral("-p"), zip, ScormPackage::LaunchPage}));
    QStringList named;
    // The page's script sets each question's picture as q.image="name"; the matches come out in
    // question order.
    static const QRegularExpression image(QStringLiteral("q\\.image=\"([^\"]*)\";"));
    for (auto it = image.globalMatch(page); it.hasNext();)
        named.append(it.next().captured(1));
    EXPECT_EQ(named, (QStringList{QStringLiteral("x.png"), QStringLiteral("x-2.png"), QStringLiteral("X-3.png"),
                                  QStringLiteral("zeit 10_30.png"), QStringLiteral("x.png")}));
}

TEST_F(ScormPackageTest, DocumentsWhosePackagesWouldBeOneFileAreRefused)
{
    // x.lumocalc and X.lumocalc differ only in case, so their packages x.zip and X.zip would count
    // as one file.
    const QString lower = calcDocument(QStringLiteral("x.lumocalc"));
    const QString upper = calcDocument(QStringLiteral("X.lumocalc"));
    const QString folder = path(QStringLiteral("stapel")) + u'/';
    struct Case
    {
        QStringList arguments;
        QString shared;
    };
    // shared is the target path named in the message: the second document's zip in a folder, the
    // same document given twice, or, without -o, the zips beside the documents in doc.
    const QList<Case> cases = {
        {{lower, upper, QStringLiteral("--scorm"), QStringLiteral("-o"), folder}, folder + QStringLiteral("X.zip")},
        {{lower, lower, QStringLiteral("--scorm"), QStringLiteral("-o"), folder}, folder + QStringLiteral("x.zip")},
        {{lower, upper, QStringLiteral("--scorm")}, path(QStringLiteral("doc/X.zip"))},
    };
    for (const Case &c : cases) {
        const LumoRun run = LumoRun::of(QStringList{QStringLiteral("export")} + c.arguments);
        // Exit code 2 means the whole call is refused before any package is written.
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.errText(), QStringLiteral("lumo export: Zwei Dokumente ergäben dieselbe Datei „%1“; es wurde "
                                                "nichts geschrieben.\n")
                                     .arg(c.shared));
    }
    // The output folder is not even created, and no zip appears beside the documents.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(QDir(path(QStringLiteral("doc"))).entryList({QStringLiteral("*.zip")}, QDir::Files), QStringList());
}

TEST_F(ScormPackageTest, AnExerciseThatDoesNotCompileKeepsTheOldPackage)
{
    const QString document = calcDocument(QStringLiteral("kaputt.lumocalc"));
    // This overwrites the document with a single exercise whose task text does not compile.
    CalcDocuments::write(document, {{QStringLiteral("V9"), 9, QStringLiteral("{?x,y}"), {}, {}}});
    cModel model(DocumentKind::Calc);
    model.OpenFile(document);
    const QString zip = path(QStringLiteral("pakete/kaputt.zip"));
    // These bytes stand for an earlier package that a failed Write has to leave untouched.
    TestFiles::write(zip, "altes Paket");
    try {
        ScormPackage(DocumentKind::Calc, model, archive, document).Write(zip, ScormVersion::Scorm12);
        ADD_FAILURE() << "no error";
    } catch (const LumoError &error) {
        // Write throws instead of returning a failure in its Result, and the error number marks a
        // compiler error.
        EXPECT_EQ(error.number(), LumoErrors::Compiler);
    }
    EXPECT_EQ(TestFiles::read(zip), QByteArray("altes Paket"));
    // Hidden files are listed too, so that a leftover dot-file from a partial write would also
    // fail the check.
    EXPECT_EQ(QDir(path(QStringLiteral("pakete"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kaputt.zip")});
}

TEST_F(ScormPackageTest, LumoMakesAFolderOfPackagesInOneCall)
{
    QStringList documents;
    // Odd i gives a calc document and even i a quiz document, so five calc documents each report
    // the absent fehlt.png once.
    for (int i = 1; i <= 10; ++i)
        documents << (i % 2 ? calcDocument(QStringLiteral("rechnen%1.lumocalc").arg(i))
                            : quizDocument(QStringLiteral("fragen%1.lumoquiz").arg(i)));
    const QString folder = path(QStringLiteral("stapel")) + u'/';
    const LumoRun run = LumoRun::of(QStringList{QStringLiteral("export")} + documents
                                    + QStringList{QStringLiteral("--scorm"), QStringLiteral("2004"),
                                                  QStringLiteral("-o"), folder});
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    // The count and the version go to standard output; warnings go to standard error.
    EXPECT_EQ(run.outText(), QStringLiteral("10 von 10 SCORM-2004-Paketen geschrieben.\n"));
    // Not a terminal: no progress line, only the pictures that are not there.
    EXPECT_FALSE(run.errText().contains(u'\r'));
    EXPECT_EQ(run.errText().count(QStringLiteral("fehlt.png")), 5);
    const QStringList packages = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(packages.size(), 10);
    for (const QString &document : documents) {
        // Each package is named after the document's complete base name; for example,
        // rechnen1.lumocalc becomes rechnen1.zip.
        const QString zip = folder + QFileInfo(document).completeBaseName() + QStringLiteral(".zip");
        int exitCode = -1;
        const QByteArray manifest = unzip({QStringLiteral("-p"), zip, ScormPackage::ManifestName}, &exitCode);
        EXPECT_EQ(exitCode, 0) << zip.toStdString();
        EXPECT_EQ(parseManifest(manifest).schemaVersion, QStringLiteral("2004 4th Edition"));
    }

    // One document, the default version, beside the document; then replaced only with --force.
    const QString one = documents.first();
    // Given one document and no -o, the zip goes beside the document, and the version defaults to
    // 1.2.
    const QString beside = path(QStringLiteral("doc/rechnen1.zip"));
    EXPECT_EQ(LumoRun::of({QStringLiteral("export"), one, QStringLiteral("--scorm")}).exitCode, 0);
    EXPECT_EQ(parseManifest(unzip({QStringLiteral("-p"), beside, ScormPackage::ManifestName})).schemaVersion,
              QStringLiteral("1.2"));
    // The "--scorm=1.2" form is accepted as well. Because rechnen1.zip already exists and --force
    // is not given, the call is refused with exit code 2.
    const LumoRun again = LumoRun::of({QStringLiteral("export"), one, QStringLiteral("--scorm=1.2")});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.errText().contains(QStringLiteral("existiert bereits und wird nur mit --force ersetzt")));
    // With --force and an explicit zip path after -o, the existing package is replaced with a 2004
    // one.
    EXPECT_EQ(LumoRun::of({QStringLiteral("export"), one, QStringLiteral("--scorm=2004"), QStringLiteral("--force"),
                           QStringLiteral("-o"), beside})
                  .exitCode,
              0);
    EXPECT_EQ(parseManifest(unzip({QStringLiteral("-p"), beside, ScormPackage::ManifestName})).schemaVersion,
              QStringLiteral("2004 4th Edition"));
}

TEST_F(ScormPackageTest, LumoNamesBadCallsInGerman)
{
    // Two calc documents and one text file give the bad calls something real to point at.
    const QString calc = calcDocument(QStringLiteral("rechnen.lumocalc"));
    const QString other = calcDocument(QStringLiteral("noch.lumocalc"));
    const QString text = path(QStringLiteral("doc/notiz.txt"));
    TestFiles::write(text, "kein Dokument");
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    // The cases are an unknown version, a file rather than a folder after -o for several
    // documents, a wrong extension, --preview together with --scorm, no document at all, and a
    // document that does not exist. Each has exit code 2, and each message is matched as a
    // substring.
    const QList<Case> cases = {
        {{calc, QStringLiteral("--scorm"), QStringLiteral("1.3")}, 2,
         QStringLiteral("Die SCORM-Version „1.3“ gibt es nicht; möglich sind 1.2 und 2004.")},
        {{calc, other, QStringLiteral("--scorm"), QStringLiteral("-o"), path(QStringLiteral("eins.zip"))}, 2,
         QStringLiteral("Für mehrere Dokumente gehört nach -o ein Ordner")},
        {{text, QStringLiteral("--scorm"), QStringLiteral("-o"), path(QStringLiteral("pakete/"))}, 2,
         QStringLiteral("ist kein Lumo-Dokument (erwartet wird die Endung .lumocalc oder .lumoquiz)")},
        {{calc, QStringLiteral("--scorm"), QStringLiteral("--preview")}, 2,
         QStringLiteral("--preview gilt nicht zusammen mit --scorm.")},
        {{QStringLiteral("--scorm")}, 2, QStringLiteral("Das Dokument fehlt.")},
        {{path(QStringLiteral("doc/fehlt.lumocalc")), QStringLiteral("--scorm")}, 2,
         QStringLiteral("wurde nicht gefunden")},
    };
    for (const Case &c : cases) {
        const LumoRun run = LumoRun::of(QStringList{QStringLiteral("export")} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.errText().contains(c.message)) << run.errText().toStdString();
    }
    // SetUp created pakete empty, so it has to stay empty, and the refused single-file target is
    // never created.
    EXPECT_TRUE(QDir(path(QStringLiteral("pakete"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("eins.zip"))));
}

} // namespace

} // namespace lumo
