#pragma once

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <string>
#include <vector>

namespace vnk::qt::testing {

// The texts of a built dialog that do not show whole, judged by Qt's own
// sizing of each widget (not by the measuring the fitting code does): a
// wrapping label needs no more height than it has for its width, any other
// label and each check box and radio button no more than its size.
inline std::vector<std::string> cutTexts(const gui::DialogTemplate& dialogTemplate) {
    gui::DialogProc proc;
    QtDialog dialog(dialogTemplate, nullptr, proc);
    std::vector<std::string> cut;
    for (QWidget* widget : dialog.window()->findChildren<QWidget*>()) {
        QString text;
        bool fits = true;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            if (text.isEmpty()) continue;
            if (label->wordWrap()) {
                fits = label->heightForWidth(label->width()) <= label->height() + kRoundingOverhang;
            } else {
                fits = label->sizeHint().width() <= label->width() &&
                       label->sizeHint().height() <= label->height() + kRoundingOverhang;
            }
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            auto* button = static_cast<QAbstractButton*>(widget);
            text = button->text();
            if (text.isEmpty()) continue;
            fits = button->sizeHint().width() <= button->width();
        } else {
            continue;
        }
        if (!fits || widget->width() <= 0 || widget->height() <= 0) cut.push_back(text.toStdString());
    }
    return cut;
}

}  // namespace vnk::qt::testing
