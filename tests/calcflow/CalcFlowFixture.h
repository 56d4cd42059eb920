#pragma once

#include "WizardFlowFixture.h"

namespace lumo {

class ucExercise;

// LumoCalc as the program starts it, with two pictures in bilder/ and three
// variants to type.
class CalcFlowFixture : public WizardFlowFixture
{
protected:
    CalcFlowFixture();

    ucExercise &exercise() const;

    struct Variant
    {
        QString text;
        QString code;
        QString picture; // file name in bilder/, may be empty
    };
    static QList<Variant> threeVariants();
    void fillHead();
    // On the exercise page: the shown variant typed in, its picture chosen.
    void typeVariant(const Variant &variant);
    void expectVariantShown(const Variant &variant);
};

} // namespace lumo
