// The theme record: any bytes as a theme file, read as the editor, the
// launcher and themekit read it.
#include "apps/themekit/record_json.h"
#include "core/theme/theme_file.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstring>

using namespace vnk;

// Seeds are the empty record, one with every name field and the description filled to full width,
// one cut just before the description, nothing, and a whole record with extra bytes after it.
std::vector<std::string> vnkFuzzSeeds() {
    const vnk::theme::ThemeFileBytes empty = vnk::theme::encodeRecord(vnk::theme::emptyRecord());
    vnk::theme::ThemeFileRecord full = vnk::theme::emptyRecord();
    for (char* field : vnk::theme::nameFields(full)) std::memset(field, 'N', vnk::theme::kNameFieldWidth);
    std::memset(full.description, 'D', vnk::theme::kDescriptionWidth);
    const vnk::theme::ThemeFileBytes fullBytes = vnk::theme::encodeRecord(full);
    const std::string emptyText(empty.begin(), empty.end());
    return {emptyText, std::string(fullBytes.begin(), fullBytes.end()),
            emptyText.substr(0, vnk::theme::kDescriptionOffset), "", emptyText + "past the record"};
}

// Decoding starts from an empty record, so the parts a short input lacks keep the empty record's
// values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnk::theme::ThemeFileRecord record = vnk::theme::emptyRecord();
    vnk::theme::decodeRecord(data, size, record);
    const vnk::theme::ThemeFileBytes again = vnk::theme::encodeRecord(record);
    // Only bytes the input holds are compared: a 10-byte input checks 10 bytes, and anything past
    // kThemeFileSize is ignored.
    const std::size_t covered = std::min(size, vnk::theme::kThemeFileSize);
    // The zero case skips memcmp, which must not be given a null pointer even for a count of zero.
    vnk::fuzz::check(covered == 0 || std::memcmp(again.data(), data, covered) == 0,
                     "a record writes back the bytes it read");

    for (const char* field : vnk::theme::nameFields(record)) {
        vnk::fuzz::check(
            vnk::theme::fieldText(field, vnk::theme::kNameFieldWidth).size() <= vnk::theme::kNameFieldWidth,
            "name width");
    }
    const std::string description = vnk::theme::descriptionOf(data, size);
    vnk::fuzz::check(description.size() <= vnk::theme::kDescriptionWidth, "description width");
    vnk::fuzz::check(description.find('\0') == std::string::npos, "description ends at its zero");
    // The JSON is discarded; the call only runs on every decoded record.
    vnk::themekit::recordJson(record);

    // The same bytes through the file reader give the same record.
    const std::string path = vnk::fuzz::writeScratchFile("t/t.the", data, size);
    vnk::theme::ThemeFileRecord fromFile = vnk::theme::emptyRecord();
    // readThemeFile must accept any bytes, short or empty included, and produce the same record as
    // decodeRecord.
    vnk::fuzz::check(vnk::theme::readThemeFile(path, fromFile), "a plain file opens");
    vnk::fuzz::check(vnk::theme::encodeRecord(fromFile) == again, "file and bytes read alike");
    vnk::fuzz::check(vnk::theme::readDescription(path) == description, "the launcher's description");
    return 0;
}
