/*
 * runtimeRand draws from one shared RuntimeRandom; resetRuntimeRand swaps in a freshly built one.
 */
#include "platform/system/random.h"

namespace vnk::platform {

namespace {
RuntimeRandom& programSource() {
    static RuntimeRandom source;
    return source;
}
}  // namespace

int runtimeRand() { return programSource().next(); }

void resetRuntimeRand() { programSource() = RuntimeRandom(); }

}  // namespace vnk::platform
