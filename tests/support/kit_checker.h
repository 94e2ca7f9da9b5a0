#pragma once

#include "core/theme/theme_check.h"
#include "platform/image_io/qt_picture_codec.h"
#include "platform/media_helper/helper_media_judge.h"

namespace vnk::testing {

// The checker as the programs build it: the judge program (the build lays a
// link to it beside each test program) and Qt's picture codec.
struct KitChecker {
    media_helper::HelperMediaJudge judge{media_helper::HelperMediaJudge::besideThisProgram()};
    image_io::QtPictureCodec codec;
    theme::ThemeChecker checker{judge, codec};
};

}  // namespace vnk::testing

namespace vnk::testing {

// One for a whole test program, for tests that build a program's objects.
inline theme::ThemeChecker& kitChecker() {
    static KitChecker kit;
    return kit.checker;
}

}  // namespace vnk::testing
