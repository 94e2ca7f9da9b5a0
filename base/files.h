#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vnk::base {

// The game folder's names are compared without regard to case, so every
// relative or absolute path here is resolved component by component: the
// exact name first, then the first entry that matches without regard to case.

std::string currentDirectory();
bool setCurrentDirectory(const std::string& path);

// The path as it is spelled on disk, or nothing when some component is missing.
std::optional<std::string> resolveExisting(const std::string& path);

// For creating: every component but the last resolved as above; the last one
// takes the spelling of an existing entry that matches, else stays as given.
// Nothing when a parent folder is missing.
std::optional<std::string> resolveForCreate(const std::string& path);

// A file's short name: Linux keeps no 8.3 aliases, so it is the name on disk.
// Fails when the file does not exist or the name (with its terminating zero)
// does not fit `room` bytes.
std::optional<std::string> shortName(const std::string& path, std::size_t room);
// The whole path in that form (every component as spelled on disk).
std::optional<std::string> shortPath(const std::string& path, std::size_t room);

// First entry of a folder matching a bare name without regard to case; the name on disk.
std::optional<std::string> findFirstFile(const std::string& path);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};
// Every entry of a folder, "." and ".." included, in the order the file system gives.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& path);

bool fileExists(const std::string& path);  // a file, not a folder
bool folderExists(const std::string& path);
bool createFolder(const std::string& path);  // false when it exists or its parent does not
bool deleteFile(const std::string& path);

// Swaps two entries of one file system in one step, so each name always
// names one whole thing; where the file system cannot, `a` is moved aside
// first (then for a moment neither name is there), and a failure part-way
// puts each back under its own name. Paths as given, not resolved.
bool exchangeEntries(const std::string& a, const std::string& b);

// For tests: from now on every exchangeEntries finds the one-step exchange
// refused, as a file system without it does, and the fallback's first,
// second or third rename fails as if the system had refused it; None ends it.
enum class ExchangeFault { None, NoExchange, FirstRename, SecondRename, ThirdRename };
void failExchangesAt(ExchangeFault fault);

// "a/b" + "c" with one slash between.
std::string joinPath(const std::string& folder, const std::string& name);
// The bare name after the last slash.
std::string baseName(const std::string& path);
std::string parentFolder(const std::string& path);

}  // namespace vnk::base
