#pragma once

#include "core/status.h"

namespace vnk::editor {

// The editor's error box for a failure the core reported; gives whether all went well.
bool showIfFailed(const Status& status);

}  // namespace vnk::editor
