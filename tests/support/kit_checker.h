#pragma once

#include "core/theme/theme_check.h"
#include "platform/checker/kit_checker.h"

namespace vnk::testing {

// The checker as the programs build it (the build lays a link to the judge
// program beside each test program), one for a whole test program, for tests
// that build a program's objects.
inline theme::ThemeChecker& kitChecker() {
    static checker::KitChecker kit;
    return kit.checker;
}

}  // namespace vnk::testing
