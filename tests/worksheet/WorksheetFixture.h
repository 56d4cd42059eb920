#pragma once

#include "WizardFixture.h"

#include "worksheet/Worksheet.h"

namespace lumo {

// Documents for worksheets beside the wizard fixture's folders, and the
// build's worksheet program.
class WorksheetFixture : public WizardFixture
{
protected:
    void SetUp() override;

    // "doc/rechnen.lumocalc": three variants (a sum, a quotient rounded to
    // two places, a table with a field of fixed length), the framework
    // embedded or linked.
    QString calcDocument(const QString &name = QStringLiteral("rechnen"), bool embedded = true);
    // "doc/quiz.lumoquiz": three questions, two with real pictures (PNG and
    // SVG), one with two right answers.
    QString quizWithPictures();

    // The document's export engine over a fresh store.
    PageExport exporter(const QString &document);

private:
    std::unique_ptr<cModel> m_model;
};

} // namespace lumo
