#pragma once

#include "core/theme/unused_files.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vnk::package {

// A theme package: one zip file holding the folder NAME/ with NAME.the, the
// files its record names and preview.png.
inline constexpr std::string_view kPackageExtension = ".vnktheme";
inline constexpr std::string_view kPreviewName = theme::kThemePreviewName;

// What a package may unpack to at most, counted as bytes actually unpacked;
// past ratioFloorBytes, unpacking more than `ratio` times what was packed
// marks a zip bomb (a real theme's black picture packs about 1000 to 1 but
// stays well under the floor). A theme has ten files; thousands of entries
// are no theme.
struct PackageLimits {
    std::uint64_t entryBytes = 64ull << 20;
    std::uint64_t totalBytes = 256ull << 20;
    std::uint64_t ratioFloorBytes = 1ull << 20;
    std::uint64_t ratio = 100;
    std::size_t entries = 1000;
};
inline constexpr PackageLimits kPackageLimits{};

}  // namespace vnk::package
