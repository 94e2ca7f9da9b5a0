#pragma once

#include <cstdio>
#include <string>

namespace vnk::samplegen {

// Makes themes/NAME/ in the game folder with the sample art, its music (a
// module written from the pattern text in `tuneFile`) and five synthesised
// sounds, and saves the
// theme through the editor's own new, setters and save. A theme file that is
// already there is left alone, and so is any picture or sound already there, so a
// user's changes survive a rebuild. Messages go to `log`. False on failure.
bool makeSampleTheme(const std::string& gameFolder, const std::string& name, const std::string& tuneFile,
                     std::FILE* log);

}  // namespace vnk::samplegen
