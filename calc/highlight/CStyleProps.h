#pragma once

#include <QString>

#include <memory>

namespace lumo {

// One display style of the highlighters: font, fore and back colour.
// Colours are 24-bit values with red in the lowest byte, then green, then
// blue. The font is shared by reference, as several styles may hold one.
class CStyleProps
{
public:
    struct StyleFont
    {
        QString name = QStringLiteral("Courier New");
        int size = 9;
        int charset = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };

    CStyleProps();

    std::shared_ptr<StyleFont> Font() const { return mFont; }
    void SetFont(std::shared_ptr<StyleFont> font);

    quint32 ForeColor() const { return mForeColor; }
    void SetForeColor(quint32 color) { mForeColor = color & 0xFFFFFFu; }

    quint32 BackColor() const { return mBackColor; }
    void SetBackColor(quint32 color) { mBackColor = color & 0xFFFFFFu; }

    static constexpr quint32 Rgb(int red, int green, int blue)
    {
        return quint32(red & 255) | (quint32(green & 255) << 8) | (quint32(blue & 255) << 16);
    }

private:
    std::shared_ptr<StyleFont> mFont;
    quint32 mForeColor = 0;
    quint32 mBackColor = Rgb(255, 255, 255);
};

} // namespace lumo
