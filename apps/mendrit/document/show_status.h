#pragma once

#include "base/status.h"

namespace vnk::mendrit {

// The editor's error box for a failure the core reported; gives whether all went well.
bool showIfFailed(const base::Status& status);

}  // namespace vnk::mendrit
