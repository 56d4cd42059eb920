/*
 * Builds the exercise page script and the image list from the exercise table of a cModel. ToHtml
 * feeds each selected row to one cCompiler in row order and returns the script it assembles.
 * ToImageList collects the non-empty images. Both run their body inside withErrorTag with their
 * own tag, so an error carries the name of the step.
 */
#include "cExerciseScript.h"

#include "LumoError.h"
#include "NumberParameter.h"
#include "cCompiler.h"
#include "cModel.h"

QString cExerciseScript::ToHtml(cModel &model, bool PreviewMode, const QString &VariantGuid)
{
    return withErrorTag(u" ucExercise.ToHtml.", [&] {
        cCompiler compiler;
        // Preview script lines end in CR LF, and the export script gets no line ends.
        compiler.NL = PreviewMode ? QStringLiteral("\r\n") : QString();
        // The GUID travels as a parameter: a stored GUID is never part of
        // the statement text.
        const auto rs = PreviewMode
            ? model.GetRecordset(QStringLiteral("SELECT * FROM exercise WHERE exerciseGUID=?"), true, {VariantGuid})
            : model.GetRecordset(QStringLiteral("SELECT * FROM exercise ORDER BY exerciseId"), true);
        // The count is checked before MoveFirst, so an empty result adds no variant to the
        // compiler.
        if (rs->RecordCount() > 0) {
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                const qint16 id = NumberParameter::ToInt16(rs->Value(QStringLiteral("exerciseId")).toDouble());
                compiler.addCode(id, rs->Value(QStringLiteral("exerciseText")).toString(),
                                 rs->Value(QStringLiteral("exerciseCode")).toString(),
                                 rs->Value(QStringLiteral("exerciseImage")).toString());
            }
        }
        return compiler.ToHtml();
    });
}

QStringList cExerciseScript::ToImageList(cModel &model)
{
    return withErrorTag(u" ucExercise.ToImageList.", [&] {
        // Index 0 is kept for the count, and images go to index 1 upward. The list starts with 33
        // slots. The 33rd image finds count 33 > 32, and the list grows to 65, so entries past the
        // count stay empty.
        QStringList images(33);
        int count = 0;
        const auto rs = model.GetRecordset(QStringLiteral("SELECT exerciseImage FROM exercise ORDER BY exerciseId"), true);
        if (rs->RecordCount() > 0) {
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                const QString image = rs->Value(QStringLiteral("exerciseImage")).toString();
                if (image.isEmpty())
                    continue;
                ++count;
                if (count > images.size() - 1)
                    images.resize(images.size() + 32);
                images[count] = image;
            }
        }
        images[0] = QString::number(count);
        return images;
    });
}
