/*
 * Every style starts with a font of its own; SetFont(nullptr) gives it a fresh default font.
 */
#include "calc/highlight/CStyleProps.h"

namespace lumo {

CStyleProps::CStyleProps()
    : mFont(std::make_shared<StyleFont>())
{
}

void CStyleProps::SetFont(std::shared_ptr<StyleFont> font)
{
    mFont = font ? std::move(font) : std::make_shared<StyleFont>();
}

} // namespace lumo
