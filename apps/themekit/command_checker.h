#pragma once

#include "core/theme/theme_check.h"
#include "platform/image_io/qt_picture_codec.h"
#include "platform/media_helper/helper_media_judge.h"

namespace vnk::themekit {

// What a command that gives a verdict on a theme builds once: the checker
// with the judge program laid out beside themekit and Qt's picture codec.
struct CommandChecker {
    media_helper::HelperMediaJudge judge{media_helper::HelperMediaJudge::besideThisProgram()};
    image_io::QtPictureCodec codec;
    theme::ThemeChecker checker{judge, codec};
};

}  // namespace vnk::themekit
