#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vnk::package {

// A theme package: one zip file holding the folder NAME/ with NAME.the, the
// files its record names and preview.png.
inline constexpr std::string_view kPackageExtension = ".vnktheme";
inline constexpr std::string_view kPreviewName = "preview.png";

// What an installer unpacks at most, counted as bytes actually unpacked.
inline constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxTotalBytes = 256ull << 20;
// Past this many bytes, unpacking more than kMaxRatio times what was packed
// marks a zip bomb; a real theme's black picture packs about 1000 to 1 but
// stays well under it.
inline constexpr std::uint64_t kRatioFloorBytes = 1ull << 20;
inline constexpr std::uint64_t kMaxRatio = 100;
// A theme has ten files; a package with thousands of entries is not one.
inline constexpr std::size_t kMaxEntries = 1000;

}  // namespace vnk::package
