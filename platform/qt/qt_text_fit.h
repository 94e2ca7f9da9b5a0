#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace vnk::qt {

// The smallest size a text is shrunk to so it shows whole.
inline constexpr int kSmallestFitPixels = 8;
// Text heights are measured rounded up to whole pixels; this much over still shows whole.
inline constexpr int kRoundingOverhang = 1;

// The largest pixel size, from `font`'s own down to kSmallestFitPixels, at which
// `text` drawn with `flags` (wrapped if they ask for it) fits `box`. The floor
// size when none does.
QFont fittingFont(const QFont& font, const QString& text, const QSize& box, int flags);

// Where a static text, check box or radio button draws its text, and the
// drawing flags; empty for other widgets and for pictures.
struct TextPlace {
    QRect box;
    int flags = 0;
    QString text;
};
TextPlace textPlace(const QWidget* widget);

// Gives a static text, check box or radio button the font, from its parent's
// down, at which its whole text shows. Call again after the text changes.
void fitText(QWidget* widget);

}  // namespace vnk::qt
