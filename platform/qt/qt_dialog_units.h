#pragma once

#include <QFont>
#include <QRect>

#include <string>

namespace vnk::qt {

// The font a dialog template's font maps to. The classic dialog fonts are not
// on Linux; a sans font of the same pixel height stands in for them.
QFont dialogFont(const std::string& fontName, int points);

// The dialog font's base units: average character width and height in pixels.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;

    static DialogUnits of(const QFont& font);

    // Rounded as the classic MulDiv does.
    int toPixelsX(int du) const;
    int toPixelsY(int du) const;
    QRect toPixels(int x, int y, int width, int height) const;
};

int mulDiv(int number, int numerator, int denominator);

}  // namespace vnk::qt
