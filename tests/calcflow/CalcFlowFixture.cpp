/*
 * Helpers for the LumoCalc window flow tests. The constructor hands the base fixture the program,
 * the window factory and two named pictures, each with a colour. threeVariants supplies three
 * sample exercise variants. fillHead fills the head page, and typeVariant types one variant and
 * picks its picture through the scripted file dialog. expectVariantShown checks the variant fields
 * as shown.
 */
#include "CalcFlowFixture.h"

#include "apps/lumocalc/LumoCalcWindow.h"
#include "editors/calc/ucExercise.h"

#include <QCheckBox>
#include <QTest>
#include <QToolButton>

namespace lumo {

CalcFlowFixture::CalcFlowFixture()
    : WizardFlowFixture(StartupProgram::LumoCalc(), &LumoCalcWindow::Create,
                        {{QStringLiteral("aepfel.png"), QColor(0xc0, 0x3a, 0x2e)},
                         {QStringLiteral("birnen.png"), QColor(0x8a, 0xa8, 0x2e)}})
{
}

ucExercise &CalcFlowFixture::exercise() const
{
    // Valid only while the window's body is a ucExercise. Otherwise qobject_cast yields null and
    // the dereference fails.
    return *qobject_cast<ucExercise *>(window->Body());
}

QList<CalcFlowFixture::Variant> CalcFlowFixture::threeVariants()
{
    return {
        {QStringLiteral("Anna hat {$a} Äpfel, Ben gibt ihr {$b} dazu.\nWie viele Äpfel hat Anna? {?c}"),
         QStringLiteral("$a = Zufall(2,9)\n$b = Zufall(1,9)\n$c = $a + $b"), QStringLiteral("aepfel.png")},
        {QStringLiteral("Ein Korb mit {$a} Birnen wird auf {$b} Kinder verteilt.\nJedes Kind bekommt {?c} Birnen, es bleiben {?r} übrig."),
         QStringLiteral("$b = Zufall(2,5)\n$a = $b * Zufall(2,6) + Zufall(0,$b - 1)\n$c = Abrunden( $a / $b )\n$r = Rest( $a , $b )"),
         QStringLiteral("birnen.png")},
        {QStringLiteral("Die Wurzel aus {$q} ist {?w}."), QStringLiteral("$w = Zufall(2,12)\n$q = Potenz( $w ,2)"), QString()},
    };
}

void CalcFlowFixture::fillHead()
{
    click(QStringLiteral("btnHead"));
    type(QStringLiteral("txtTitle"), QStringLiteral("Rechnen mit Obst"));
    type(QStringLiteral("txtDescription"), QStringLiteral("Addieren und Teilen"));
    type(QStringLiteral("txtPageTopic"), QStringLiteral("Mathematik"));
    type(QStringLiteral("txtAudience"), QStringLiteral("Klasse 3"));
    type(QStringLiteral("txtAuthor"), QStringLiteral("Frau Müller"));
    type(QStringLiteral("txtCopyright"), QStringLiteral("Grundschule am See"));
    type(QStringLiteral("cmbContentLanguage"), QStringLiteral("de"));
    // Framework files beside the page.
    auto *include = control<QCheckBox>(QStringLiteral("chkInclude"));
    // The click happens only when the box is checked, so it always ends unchecked. The point at x
    // 4, half the height down, falls on the box at the widget's left edge.
    if (include->isChecked())
        QTest::mouseClick(include, Qt::LeftButton, {}, QPoint(4, include->height() / 2));
}

void CalcFlowFixture::typeVariant(const Variant &variant)
{
    type(QStringLiteral("txtText"), variant.text);
    type(QStringLiteral("txtCode"), variant.code);
    if (!variant.picture.isEmpty()) {
        // The file is queued before the click, so the dialog the picture button opens gets it as
        // its answer. A variant without a picture opens no dialog.
        dialogs.chooseFile(path(QStringLiteral("bilder/") + variant.picture));
        QTest::mouseClick(control<QToolButton>(QStringLiteral("imgImage")), Qt::LeftButton);
    }
}

void CalcFlowFixture::expectVariantShown(const Variant &variant)
{
    EXPECT_EQ(text(QStringLiteral("txtText")), variant.text);
    EXPECT_EQ(text(QStringLiteral("txtCode")), variant.code);
    // The picture field holds a whole path, so only its ending is compared with the file name. An
    // empty picture means an empty field.
    if (variant.picture.isEmpty())
        EXPECT_EQ(text(QStringLiteral("txtImage")), QString());
    else
        EXPECT_TRUE(text(QStringLiteral("txtImage")).endsWith(variant.picture)) << qPrintable(text(QStringLiteral("txtImage")));
}

} // namespace lumo
