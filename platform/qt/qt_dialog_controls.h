#pragma once

#include "platform/gui/dialog_template.h"

#include <QRect>
#include <QString>

class QWidget;

namespace vnk::qt {

// One control of a template as a widget at its pixel rectangle.
// `mnemonicTarget` (labels only): the control the label names, or that an '&'
// letter moves the focus to.
QWidget* createControl(const gui::ControlTemplate& control, const QRect& pixels, QWidget* parent,
                       QWidget* mnemonicTarget);

// Label texts: '&x' marks the mnemonic, "&&" is one '&'.
QString labelText(const gui::ControlTemplate& control, const QString& text, bool hasMnemonicTarget);
// Button texts: Qt reads '&' as the classic does; NoPrefix shows it as is.
QString buttonText(const gui::ControlTemplate& control, const QString& text);

// The text with its mnemonic marks taken out ("&&" stays one '&').
QString withoutMnemonics(const QString& text);

}  // namespace vnk::qt
