// Exercise scripts of whole documents against golden files: each case
// golden/<name>.json describes the variants (and whether the preview script
// of one GUID is asked for); golden/<name>.js holds the expected script.
#include "CalcDocuments.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "calc/ExerciseScript.h"
#include "document/cModel.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// LUMO_TEST_SOURCE_DIR is pasted in front of the literal at compile time, so it must end with a
// separator. The trailing slash lets a case name be appended directly.
QString goldenDir()
{
    return QStringLiteral(LUMO_TEST_SOURCE_DIR "tests/calc/golden/");
}

// The parameter is a case's base name, shared by its .json input and its .js expected script.
class CalcGolden : public ::testing::TestWithParam<const char *>
{
};

TEST_P(CalcGolden, ScriptMatchesGolden)
{
    const QString name = QString::fromLatin1(GetParam());
    // A missing file or invalid JSON yields an empty object, and the ASSERT then stops the case
    // before anything is written.
    const QJsonObject input = QJsonDocument::fromJson(TestFiles::read(goldenDir() + name + QStringLiteral(".json"))).object();
    ASSERT_FALSE(input.isEmpty()) << "input missing: " << name.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".lumocalc"));
    // The document lives in the temporary directory, which is removed when dir goes out of scope
    // at the end of the case.
    CalcDocuments::write(path, CalcDocuments::fromJson(input));

    cModel model(DocumentKind::Calc);
    model.OpenFile(path);
    // Without a "preview" key the export form is built; without "previewGuid" an empty GUID is
    // passed.
    const bool preview = input.value(QStringLiteral("preview")).toBool();
    const QString script =
        ExerciseScript::ToHtml(model, preview, input.value(QStringLiteral("previewGuid")).toString());
    // The script is compared as UTF-8 bytes against the .js file.
    EXPECT_TRUE(TestFiles::matchesGolden(goldenDir() + name + QStringLiteral(".js"), script.toUtf8()));
}

// Every name listed here needs both a .json and a .js file in the golden directory; gtest numbers
// these cases by their index.
INSTANTIATE_TEST_SUITE_P(Cases, CalcGolden,
                         ::testing::Values("example_id5_preview", "example_id5_export", "table_example",
                                           "empty_document", "line_breaks", "three_variants_export",
                                           "three_variants_preview", "input_placeholders",
                                           "output_placeholders", "code_lines", "code_lines_export",
                                           "quotes_export", "quotes_preview"));

}

} // namespace lumo
