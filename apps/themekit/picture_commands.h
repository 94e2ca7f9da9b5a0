#pragma once

#include <cstdio>
#include <string>

namespace vnk::themekit {

// `themekit import SOURCE OUT.raw --as KIND [--fit scale|crop]`: a picture of
// any format the codec reads, as the .raw picture of that kind. `fit` is
// "", "scale" or "crop"; `kind` "background", "blocks" or "window".
int runImport(const std::string& source, const std::string& output, const std::string& kind,
              const std::string& fit, std::FILE* err);

// `themekit export IN.raw OUT.png --as KIND`: the .raw picture as a PNG in the
// colours the game shows.
int runExport(const std::string& input, const std::string& output, const std::string& kind, std::FILE* err);

// `themekit check THEME [--json]`: every finding, one line each (or one JSON
// object); 0 when there is none, 1 when there is any.
int runCheck(const std::string& theme, bool json, std::FILE* out);

}  // namespace vnk::themekit
