#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vnk::raster {
class FrameBuffer;
}

namespace vnk::themekit {

// Exit codes: 0 done, 1 a failure the editor would have reported in a box
// (its text is on standard error), 2 a wrong command line. `check` gives 1
// for a theme with findings and 2 when there is no theme it can check.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCannotCheck = 2;

// `themekit info FILE.the`: the record as one JSON object on `out`.
int runInfo(const std::string& themeFile, std::FILE* out, std::FILE* err);

// `themekit render FILE.the -o OUT`: opens the theme as the editor's Open does,
// with `gameFolder` as the start-up folder (font and info panel come from
// there), composes the preview and writes OUT as .raw or .png.
int runRender(const std::string& themeFile, const std::string& output, const std::string& gameFolder,
              std::FILE* err);

// What makes a render fail: any message the editor would have shown (the
// frame is still written), or a picture of the theme that cannot be read
// (nothing is written then).
enum class RenderFailures { AnyMessage, Pictures };

// Opens the theme as runRender does and hands the composed frame to `write`;
// its result (false: it told why on `err`) decides the outcome, with `failures`.
int renderTheme(const std::string& themeFile, const std::string& gameFolder, RenderFailures failures, std::FILE* err,
                const std::function<bool(const raster::FrameBuffer&)>& write);

// The whole command line (arguments after the program name).
int run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace vnk::themekit
