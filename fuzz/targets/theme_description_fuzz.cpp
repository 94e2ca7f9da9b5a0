// The launcher's catalogue: any bytes as Themes/T/T.the, its description read
// as the catalogue reads it.
#include "core/theme/theme_file.h"
#include "fuzz/fuzz_support.h"

#include <cstring>

using namespace vnk;

// Seeds are a record whose description spans two lines, the same record with the description
// filled to its full width and so holding no zero, one cut four bytes into the description, and
// nothing.
std::vector<std::string> vnkFuzzSeeds() {
    vnk::theme::ThemeFileRecord record = vnk::theme::emptyRecord();
    vnk::theme::setFieldText(record.description, "Two lines\r\nof text");
    const vnk::theme::ThemeFileBytes bytes = vnk::theme::encodeRecord(record);
    const std::string text(bytes.begin(), bytes.end());
    std::string full = text;
    std::memset(full.data() + vnk::theme::kDescriptionOffset, 'D', vnk::theme::kDescriptionWidth);
    return {text, full, text.substr(0, vnk::theme::kDescriptionOffset + 4), ""};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vnk::fuzz::writeScratchFile("Themes/T/T.the", data, size);
    // A failed read counts as empty, so descriptionOf must also give an empty string for those
    // bytes to pass the last check.
    const std::string description = vnk::theme::readDescription(path).value_or("");
    vnk::fuzz::check(description.size() <= vnk::theme::kDescriptionWidth, "at most the field");
    vnk::fuzz::check(description.find('\0') == std::string::npos, "ends at its first zero");
    vnk::fuzz::check(description == vnk::theme::descriptionOf(data, size), "what the record holds");
    return 0;
}
