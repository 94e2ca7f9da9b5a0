#include "platform/qt/qt_dialog_units.h"

#include "base/list_order.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <cmath>

namespace vnk::qt {

namespace {
bool isClassicDialogFont(const std::string& name) {
    for (const char* classic : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "System", "Helv",
                                "Microsoft Sans Serif", "Tahoma", "Segoe UI"}) {
        if (base::compareNoCase(name, classic) == 0) return true;
    }
    return false;
}
}  // namespace

QFont dialogFont(const std::string& fontName, int points) {
    const QString family = QString::fromStdString(fontName);
    // Points at the classic 96 dots an inch: 8 pt is 11 pixels.
    const int pixels = std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
    if (!isClassicDialogFont(fontName) && QFontDatabase::hasFamily(family)) {
        QFont font(family);
        font.setPixelSize(pixels);
        return font;
    }
    // Liberation Sans has the classic sans widths; DejaVu Sans, wider, is the
    // fallback. Either is sized so its base units come nearest the classic
    // font's (6x13 at 8 pt), since the templates were laid out for those.
    const QString standIn = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))
                                 ? QStringLiteral("Liberation Sans")
                                 : QStringLiteral("DejaVu Sans");
    const int wantX = std::max(1, static_cast<int>(std::lround(points * 6.0 / 8.0)));
    const int wantY = std::max(1, static_cast<int>(std::lround(points * 13.0 / 8.0)));
    QFont best;
    int bestMiss = -1;
    for (int size = std::max(1, pixels * 3 / 4); size <= pixels * 5 / 4 + 1; ++size) {
        QFont font(standIn);
        font.setPixelSize(size);
        font.setStyleHint(QFont::SansSerif);
        const DialogUnits units = DialogUnits::of(font);
        // Width counts double: a wider font than the layout expects cuts texts.
        const int missX = units.baseX - wantX;
        const int miss = 2 * std::abs(missX) + std::abs(units.baseY - wantY) + (missX > 0 ? 1 : 0);
        if (bestMiss < 0 || miss < bestMiss) {
            best = font;
            bestMiss = miss;
        }
    }
    return best;
}

DialogUnits DialogUnits::of(const QFont& font) {
    const QFontMetrics metrics(font);
    const int extent = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, (extent / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

int mulDiv(int number, int numerator, int denominator) {
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

int DialogUnits::toPixelsX(int du) const { return mulDiv(du, baseX, 4); }
int DialogUnits::toPixelsY(int du) const { return mulDiv(du, baseY, 8); }

QRect DialogUnits::toPixels(int x, int y, int width, int height) const {
    const int left = toPixelsX(x), top = toPixelsY(y);
    // Edges rounded on their own, so neighbours meet without gaps.
    return QRect(left, top, toPixelsX(x + width) - left, toPixelsY(y + height) - top);
}

}  // namespace vnk::qt
