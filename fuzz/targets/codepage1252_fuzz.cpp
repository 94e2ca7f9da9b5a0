// The Windows-1252 conversion at the desktop's edge: record text to UTF-8 and
// back gives the same bytes, and any UTF-8 the desktop hands over either
// converts and comes back the same or is refused.
#include "base/codepage1252.h"
#include "fuzz/fuzz_support.h"

#include <string_view>

using namespace vnk;

std::vector<std::string> vnkFuzzSeeds() {
    std::string everyByte;
    for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
    return {everyByte, "Caf\xe9 \x80 \x81\x8d\x8f\x90\x9d", "Caf\xc3\xa9 \xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc3",
            "\xed\xa0\x80", ""};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = vnk::base::cp1252ToUtf8(bytes);
    vnk::fuzz::check(vnk::base::isUtf8(utf8), "record text becomes well-formed UTF-8");
    const std::optional<std::string> back = vnk::base::utf8ToCp1252(utf8);
    vnk::fuzz::check(back && *back == bytes, "record text comes back byte for byte");

    char32_t refused = 0;
    const std::optional<std::string> fromDesktop = vnk::base::utf8ToCp1252(bytes, &refused);
    if (fromDesktop) {
        vnk::fuzz::check(vnk::base::isUtf8(bytes), "only well-formed UTF-8 converts");
        vnk::fuzz::check(vnk::base::cp1252ToUtf8(*fromDesktop) == bytes, "desktop text comes back the same");
    } else {
        vnk::fuzz::check(refused != 0, "a refusal names the character");
    }
    return 0;
}
