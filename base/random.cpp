/*
 * One generator for the whole process, made on first use; a reset swaps in a fresh one.
 */
#include "base/random.h"

namespace vnk::base {

namespace {
RuntimeRandom& programSource() {
    static RuntimeRandom source;
    return source;
}
}  // namespace

int runtimeRand() { return programSource().next(); }

void resetRuntimeRand() { programSource() = RuntimeRandom(); }

}  // namespace vnk::base
