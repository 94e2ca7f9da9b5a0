#include "apps/quorvel/launcher_state.h"

namespace vnk::quorvel {

LauncherState& programState() {
    static LauncherState state;
    return state;
}

}  // namespace vnk::quorvel
