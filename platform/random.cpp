/*
 * Gives runtimeRand results from one function-local RuntimeRandom, built on first call.
 */
#include "platform/random.h"

namespace vnk::platform {

int runtimeRand() {
    static RuntimeRandom source;
    return source.next();
}

}  // namespace vnk::platform
