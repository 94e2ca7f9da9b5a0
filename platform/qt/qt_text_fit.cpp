#include "platform/qt/qt_text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <functional>

namespace vnk::qt {

namespace {

bool fits(const QFont& font, const QString& text, const QSize& box, int flags) {
    const QFontMetrics metrics(font);
    // Unbounded height, so the result says how tall the wrapped text really is.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), flags, text);
    // The height is the lines' fractional heights rounded up; the pixel that adds
    // is at most a sliver of the last line's descent, so it may overhang.
    return bounds.width() <= box.width() && bounds.height() <= box.height() + kRoundingOverhang;
}

int pixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The rectangle QLabel draws plain text in: inside the frame, less the margin
// and the indent a framed label takes by default.
QRect labelTextBox(const QLabel& label) {
    QRect box = label.contentsRect();
    const int margin = label.margin();
    box.adjust(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0) indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        if (align & Qt::AlignLeft) box.setLeft(box.left() + indent);
        if (align & Qt::AlignRight) box.setRight(box.right() - indent);
        if (align & Qt::AlignTop) box.setTop(box.top() + indent);
        if (align & Qt::AlignBottom) box.setBottom(box.bottom() - indent);
    }
    return box;
}

QRect buttonTextBox(const QAbstractButton& button, bool radio) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return button.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                          &option, &button);
}

}  // namespace

QFont fittingFont(const QFont& font, const QString& text, const QSize& box, int flags) {
    QFont sized = font;
    int size = pixelSizeOf(font);
    if (size <= 0) return sized;
    sized.setPixelSize(size);
    while (size > kSmallestFitPixels && !fits(sized, text, box, flags)) sized.setPixelSize(--size);
    return sized;
}

TextPlace textPlace(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || label->textFormat() != Qt::PlainText) return {};
        int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
        if (label->wordWrap()) flags |= Qt::TextWordWrap;
        // With a buddy the '&' marks are mnemonics; without, they show as they are.
        if (label->buddy()) flags |= Qt::TextShowMnemonic;
        return {labelTextBox(*label), flags, label->text()};
    }
    const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
    if (radio || qobject_cast<const QCheckBox*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        if (button->text().isEmpty()) return {};
        return {buttonTextBox(*button, radio), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic),
                button->text()};
    }
    return {};
}

void fitText(QWidget* widget) {
    if (!widget || !widget->parentWidget()) return;
    // Start from the dialog's font, so a shorter new text grows back to it.
    // Polished first: the style sets frames and margins then, and they count.
    widget->ensurePolished();
    const QFont base = widget->parentWidget()->font();
    widget->setFont(base);
    // Buttons and wrapping labels are measured as Qt sizes them, margins,
    // frames and indents included.
    std::function<bool()> tooBig;
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        tooBig = [widget] { return widget->sizeHint().width() > widget->width(); };
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap() && !label->text().isEmpty() &&
                                                            label->textFormat() == Qt::PlainText) {
        tooBig = [label] { return label->heightForWidth(label->width()) > label->height() + kRoundingOverhang; };
    }
    if (tooBig) {
        QFont sized = base;
        int size = pixelSizeOf(base);
        while (size > kSmallestFitPixels && tooBig()) {
            sized.setPixelSize(--size);
            widget->setFont(sized);
        }
        return;
    }
    const TextPlace place = textPlace(widget);
    if (place.text.isEmpty()) return;
    const QFont fitted = fittingFont(base, place.text, place.box.size(), place.flags);
    // A framed label's indent shrinks with its font, so the box only grows.
    if (pixelSizeOf(fitted) != pixelSizeOf(base)) widget->setFont(fitted);
}

}  // namespace vnk::qt
