/*
 * Reads the launcher's display options file into DisplayOptions. Each key found overrides its
 * default, and window sides are kept only within a fixed range.
 */
#include "core/settings/display_options.h"

#include "base/number_text.h"
#include "core/settings/config_file.h"

namespace vnk::settings {

namespace {
constexpr int kMinSide = 320;
constexpr int kMaxSide = 8192;

// An absent key, or a side outside 320 to 8192 (for example 100 or 10000), leaves the default as
// it is.
void readSide(const settings::ConfigFile& config, const char* key, int& side) {
    const auto found = config.values().find(key);
    if (found == config.values().end()) return;
    const int value = base::leadingInt(found->second);
    if (value >= kMinSide && value <= kMaxSide) side = value;
}
}  // namespace

DisplayOptions readDisplayOptions(const std::string& configFile) {
    settings::ConfigFile config;
    // Read only, with writeBack false, so the options file is never rewritten here.
    config.read(configFile, false);
    DisplayOptions options;
    const auto fullScreen = config.values().find("fullscreen");
    if (fullScreen != config.values().end()) options.fullScreen = fullScreen->second == "true";
    const auto audio = config.values().find("audio");
    if (audio != config.values().end()) options.audio = audio->second == "true";
    readSide(config, "win_width", options.width);
    readSide(config, "win_height", options.height);
    return options;
}

}  // namespace vnk::settings
