#pragma once

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_text_fit.h"

#include <QFontMetrics>
#include <QWidget>

#include <string>
#include <vector>

namespace vnk::platform::qt::testing {

// The texts of a built dialog that do not show whole: each static text, check
// box and radio button's text, wrapped as it is drawn in the font it was given,
// must lie inside the place its widget draws text.
inline std::vector<std::string> cutTexts(const DialogTemplate& dialogTemplate) {
    DialogProc proc;
    QtDialog dialog(dialogTemplate, nullptr, proc);
    std::vector<std::string> cut;
    for (QWidget* widget : dialog.window()->findChildren<QWidget*>()) {
        const TextPlace place = textPlace(widget);
        if (place.text.isEmpty()) continue;
        const QRect box = place.box;
        const QRect drawn = QFontMetrics(widget->font()).boundingRect(
            QRect(box.left(), box.top(), box.width(), 1 << 20), place.flags, place.text);
        if (drawn.width() > box.width() || drawn.height() > box.height() + kRoundingOverhang || box.isEmpty()) {
            cut.push_back(place.text.toStdString());
        }
    }
    return cut;
}

}  // namespace vnk::platform::qt::testing
