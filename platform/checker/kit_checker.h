#pragma once

#include "core/theme/theme_check.h"
#include "platform/image_io/qt_picture_codec.h"
#include "platform/media_helper/helper_media_judge.h"

namespace vnk::checker {

// The checker as every program of the kit builds it, once: the judge program
// laid out beside the program's own file and Qt's picture codec. Built before
// the program starts other threads: the judge takes the environment as it is.
struct KitChecker {
    media_helper::HelperMediaJudge judge{media_helper::HelperMediaJudge::besideThisProgram()};
    image_io::QtPictureCodec codec;
    theme::ThemeChecker checker{judge, codec};
};

}  // namespace vnk::checker
