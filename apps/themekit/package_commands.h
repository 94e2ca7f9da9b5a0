#pragma once

#include <cstdio>
#include <string>

namespace vnk::themekit {

// `themekit pack THEME_FOLDER [-o FILE]`: the checker first (errors refuse,
// warnings are printed), then the package with the preview drawn as `render`
// draws it, font and panel from `gameFolder`. FILE defaults to N.vnktheme.
int runPack(const std::string& themeFolder, const std::string& output, const std::string& gameFolder,
            std::FILE* out, std::FILE* err);

// `themekit install FILE [--game-folder DIR] [--replace]`: into DIR/themes.
// A theme of that name installed already is replaced only with --replace.
int runInstall(const std::string& package, const std::string& gameFolder, bool replace, std::FILE* out,
               std::FILE* err);

}  // namespace vnk::themekit
