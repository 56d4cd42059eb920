#include "CStyleProps.h"

CStyleProps::CStyleProps()
    : mFont(std::make_shared<StyleFont>())
{
}

void CStyleProps::SetFont(std::shared_ptr<StyleFont> font)
{
    mFont = font ? std::move(font) : std::make_shared<StyleFont>();
}
