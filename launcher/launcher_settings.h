#pragma once

#include <string>

namespace vnk::launcher {

// Where the themes are looked for, relative to the game folder.
inline constexpr const char* kThemeSearchPattern = "./Themes/*.*";
inline constexpr const char* kThemeRootFolder = "./Themes";
// The game, started from the current directory; also its argument zero.
inline constexpr const char* gameProgramName = "Kludro.exe";
// The options file the game reads, in the current directory.
inline constexpr const char* kConfigFileName = "VNK.cfg";

// The maker's home page: the built-in address, or VNK_HOMEPAGE when that
// holds an http or https address (anything else could make the opener run a
// local file or program, so it is not taken).
std::string homePageAddress();
inline constexpr const char* kDefaultHomePageAddress = "https://vornak.example.org/";

}  // namespace vnk::launcher
