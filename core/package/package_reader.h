#pragma once

#include "base/status.h"
#include "core/package/package_limits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::package {

// One file of the theme as the package holds it, by its bare name.
struct PackageFile {
    std::string name;
    std::string bytes;
};

// What a package holds once judged: the theme's name (its folder), the files
// to unpack (the theme file first, then those its record names and the
// preview) and the files left out (named by nothing), by their path in the
// package.
struct PackageContents {
    std::string themeName;
    std::vector<PackageFile> files;
    std::vector<std::string> leftOut;
};

// Reads and judges a whole package in memory, every entry unpacked and
// counted, before anything is written: not a zip, damaged, empty, unsafe or
// clashing names, links and devices, other than one top folder holding its
// theme file, too large, a zip bomb, encrypted entries, a theme file that is
// not 1066 bytes. The failure says the problem, without the package's name.
base::Status readPackage(std::string_view archive, PackageContents& contents,
                         const PackageLimits& limits = kPackageLimits);

// readPackage over the file at `path`, read whole (as far as the package may
// unpack to) through the kit's one reader.
base::Status readPackageFile(const std::string& path, PackageContents& contents,
                             const PackageLimits& limits = kPackageLimits);

// Only the package's preview.png, for a thumbnail: the archive's names are
// judged as readPackage judges them, but no other file is unpacked, and the
// preview may unpack to `previewBytes` at most.
base::Status readPackagePreview(std::string_view archive, std::string& png, std::uint64_t previewBytes,
                                const PackageLimits& limits = kPackageLimits);
base::Status readPackagePreviewFile(const std::string& path, std::string& png, std::uint64_t previewBytes,
                                    const PackageLimits& limits = kPackageLimits);

// The package's preview.png among what readPackage kept; nullptr when it holds none.
const PackageFile* previewOf(const PackageContents& contents);

}  // namespace vnk::package
