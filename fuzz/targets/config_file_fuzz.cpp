// VNK.cfg: any bytes as the file, read as the launcher's options dialog reads
// it (defaults first, then the file, written back) and its values taken as
// the dialog takes them.
#include "base/number_text.h"
#include "core/settings/config_file.h"
#include "fuzz/fuzz_support.h"

#include <unistd.h>

using namespace vnk;

std::vector<std::string> vnkFuzzSeeds() {
    return {
        "fullscreen true\nwin_width 640\nwin_height 480\naudio true\n",
        "  win_width    800   \r\nwin_height 600 1\r\n; comment 1\naudio\naudio \t \nfullscreen false\n",
        "win_width -2147483649\nwin_height 99999999999999999999\nwin_width 0x20\n",
        "a " + std::string(1100, 'x') + "\nb 2\n",
        "",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vnk::fuzz::writeScratchFile("VNK.cfg", data, size);
    vnk::settings::ConfigFile config;
    config.set("fullscreen", "true");
    config.set("win_width", "640");
    config.set("win_height", "480");
    config.set("audio", "true");
    vnk::fuzz::check(config.read(path, true), "reading always succeeds");
    vnk::fuzz::check(config.keyOrder().size() == 4, "the file adds no written key");

    for (const char* key : {"win_width", "win_height"}) {
        // The options' reading of a size, and the dialog's reading of a typed box.
        vnk::base::leadingInt(config.get(key));
        vnk::base::leadingUnsigned(config.get(key));
        const std::optional<int> whole = vnk::base::parseWholeNumber(config.get(key));
        if (whole) vnk::fuzz::check(vnk::base::leadingInt(config.get(key)) == *whole, "a whole number reads the same");
    }
    vnk::fuzz::check(config.get("nothing stored") == "No Value", "an unknown key");

    // What was written back reads back to the same values.
    vnk::settings::ConfigFile again;
    for (const std::string& key : config.keyOrder()) again.set(key, "");
    again.read(path, false);
    for (const std::string& key : config.keyOrder()) {
        const std::string& value = config.values().at(key);
        // A value is written on one line: one ending in a carriage return or
        // holding a line's end of its own cannot come back the same.
        if (value.find_first_of("\r\n\v\f") != std::string::npos) continue;
        vnk::fuzz::check(again.values().at(key) == value, "written values read back");
    }
    return 0;
}
