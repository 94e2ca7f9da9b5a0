#pragma once

#include "platform/gui/file_dialog.h"

#include <QString>

#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace vnk::qt {

// The name filter Qt is given: the description shown as it stands, the
// patterns (split at ';') matched by Qt without regard to case.
QString nameFilterFor(const gui::FileFilter& filter);

// The open-file dialog, set up but not shown: title "Open", one filter, the
// start folder and the initial name filled in, an existing file only.
QFileDialog* createOpenFileDialog(QWidget* parent, const gui::FileFilter& filter, const std::string& startFolder,
                                  const std::string& initialName);

// Runs it modally; the absolute path chosen, or nothing.
// The save-file dialog: it asks before a file is replaced.
std::optional<std::string> askSaveFileName(QWidget* parent, const gui::FileFilter& filter,
                                           const std::string& startFolder, const std::string& initialName);

std::optional<std::string> askOpenFileName(QWidget* parent, const gui::FileFilter& filter,
                                           const std::string& startFolder, const std::string& initialName);

}  // namespace vnk::qt
