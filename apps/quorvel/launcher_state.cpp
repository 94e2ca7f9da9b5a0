#include "apps/quorvel/launcher_state.h"

namespace vnk::launcher {

LauncherState& programState() {
    static LauncherState state;
    return state;
}

}  // namespace vnk::launcher
