// The launcher's catalogue: any bytes as Themes/T/T.the, its description read
// as the catalogue reads it.
#include "fuzz/fuzz_support.h"
#include "core/theme/theme_file.h"

#include <cstring>

using namespace vnk;

std::vector<std::string> vnkFuzzSeeds() {
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.description, "Two lines\r\nof text");
    const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
    const std::string text(bytes.begin(), bytes.end());
    std::string full = text;
    std::memset(full.data() + theme::kDescriptionOffset, 'D', theme::kDescriptionWidth);
    return {text, full, text.substr(0, theme::kDescriptionOffset + 4), ""};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratchFile("Themes/T/T.the", data, size);
    const std::string description = theme::readDescription(path).value_or("");
    fuzz::check(description.size() <= theme::kDescriptionWidth, "at most the field");
    fuzz::check(description.find('\0') == std::string::npos, "ends at its first zero");
    fuzz::check(description == theme::descriptionOf(data, size), "what the record holds");
    return 0;
}
