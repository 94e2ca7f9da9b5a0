// The theme package reader: any bytes as a package, judged in memory as the
// installer judges it before anything is written.
#include "base/ascii_case.h"
#include "core/package/package_reader.h"
#include "core/package/package_writer.h"
#include "core/theme/theme_file.h"
#include "fuzz/fuzz_support.h"

#include <set>

using namespace vnk;

namespace {

std::string recordBytes(const std::string& name, const char* background) {
    vnk::theme::ThemeFileRecord record = vnk::theme::emptyRecord();
    vnk::theme::setFieldText(record.themeFile, name + ".the");
    vnk::theme::setFieldText(record.background, background);
    vnk::theme::setFieldText(record.description, "Seed");
    const vnk::theme::ThemeFileBytes bytes = vnk::theme::encodeRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Packages made by the kit's own packer: a bare theme, one with a picture,
// one with a file it does not name and a preview.
std::vector<std::string> vnkFuzzSeeds() {
    std::vector<std::string> seeds;
    const std::vector<std::vector<vnk::package::PackageFile>> themes = {
        {{"Frost.the", recordBytes("Frost", "")}},
        {{"Frost.the", recordBytes("Frost", "sky.raw")}, {"sky.raw", std::string(230400, '\x20')}},
        {{"Frost.the", recordBytes("Frost", "")}, {"notes.txt", "left out"}, {"preview.png", "\x89PNG\r\n\x1a\n"}},
    };
    for (const auto& files : themes) {
        if (std::optional<std::string> bytes = vnk::package::packageBytes("Frost", files)) seeds.push_back(*bytes);
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view archive(reinterpret_cast<const char*>(data), size);
    vnk::package::PackageContents contents;
    const vnk::base::Status verdict = vnk::package::readPackage(archive, contents);
    if (!verdict) {
        vnk::fuzz::check(!verdict.message().empty(), "a refusal says why");
        vnk::fuzz::check(contents.files.empty(), "a refused package gives no files");
        return 0;
    }
    // What is accepted can be unpacked safely: one theme folder of bare,
    // distinct names, the theme file first and whole, within the limits.
    vnk::fuzz::check(!contents.themeName.empty() && contents.themeName.find('/') == std::string::npos, "one folder");
    vnk::fuzz::check(!contents.files.empty() && contents.files[0].bytes.size() == vnk::theme::kThemeFileSize,
                     "theme file");
    std::set<std::string> seen;
    std::uint64_t total = 0;
    for (const vnk::package::PackageFile& file : contents.files) {
        vnk::fuzz::check(!file.name.empty() && file.name != "." && file.name != "..", "a name");
        vnk::fuzz::check(file.name.find('/') == std::string::npos && file.name.find('\\') == std::string::npos, "bare");
        vnk::fuzz::check(seen.insert(vnk::base::asciiLower(file.name)).second, "distinct without regard to case");
        vnk::fuzz::check(file.bytes.size() <= vnk::package::kPackageLimits.entryBytes, "entry limit");
        total += file.bytes.size();
    }
    vnk::fuzz::check(total <= vnk::package::kPackageLimits.totalBytes, "total limit");
    return 0;
}
