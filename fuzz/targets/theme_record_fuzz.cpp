// The theme record: any bytes as a theme file, read as the editor, the
// launcher and themekit read it.
#include "fuzz/fuzz_support.h"
#include "core/theme/theme_file.h"
#include "apps/themekit/record_json.h"

#include <algorithm>
#include <cstring>

using namespace vnk;

std::vector<std::string> vnkFuzzSeeds() {
    const theme::ThemeFileBytes empty = theme::encodeRecord(theme::emptyRecord());
    theme::ThemeFileRecord full = theme::emptyRecord();
    for (char* field : theme::nameFields(full)) std::memset(field, 'N', theme::kNameFieldWidth);
    std::memset(full.description, 'D', theme::kDescriptionWidth);
    const theme::ThemeFileBytes fullBytes = theme::encodeRecord(full);
    const std::string emptyText(empty.begin(), empty.end());
    return {emptyText, std::string(fullBytes.begin(), fullBytes.end()), emptyText.substr(0, theme::kDescriptionOffset),
            "", emptyText + "past the record"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::decodeRecord(data, size, record);
    const theme::ThemeFileBytes again = theme::encodeRecord(record);
    const std::size_t covered = std::min(size, theme::kThemeFileSize);
    fuzz::check(covered == 0 || std::memcmp(again.data(), data, covered) == 0, "a record writes back the bytes it read");

    for (const char* field : theme::nameFields(record)) {
        fuzz::check(theme::fieldText(field, theme::kNameFieldWidth).size() <= theme::kNameFieldWidth, "name width");
    }
    const std::string description = theme::descriptionOf(data, size);
    fuzz::check(description.size() <= theme::kDescriptionWidth, "description width");
    fuzz::check(description.find('\0') == std::string::npos, "description ends at its zero");
    themekit::recordJson(record);

    // The same bytes through the file reader give the same record.
    const std::string path = fuzz::writeScratchFile("t/t.the", data, size);
    theme::ThemeFileRecord fromFile = theme::emptyRecord();
    fuzz::check(theme::readThemeFile(path, fromFile), "a plain file opens");
    fuzz::check(theme::encodeRecord(fromFile) == again, "file and bytes read alike");
    fuzz::check(theme::readDescription(path) == description, "the launcher's description");
    return 0;
}
