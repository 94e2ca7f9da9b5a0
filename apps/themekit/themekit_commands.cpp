/*
 * Parses the command line and carries out the info and render commands, handing every other
 * command to its own runner. run matches the first argument, reads that command's options and
 * calls the runner; any command line it cannot match falls through to the usage text on `err` with
 * exit code 2. For render, runRender checks the output name, renderTheme loads the game folder's
 * screen objects, opens the theme, composes the preview and passes the frame to a writer callback,
 * and the exit code combines the writer's result with whether any message was shown. Unless
 * --game-folder is given, the game folder is the folder of the running executable.
 */
#include "apps/themekit/themekit_commands.h"

#include "apps/themekit/package_commands.h"
#include "apps/themekit/picture_commands.h"
#include "apps/themekit/png_writer.h"
#include "apps/themekit/record_json.h"
#include "apps/themekit/thumbnail_command.h"
#include "base/ascii_case.h"
#include "base/files.h"
#include "core/raster/raw_image.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/theme/theme_file.h"
#include "core/theme/theme_store.h"

#include <unistd.h>

#include <functional>
#include <optional>

namespace vnk::themekit {

namespace {

// The usage text is printed to `out` for help, with exit 0, and to `err` for any command line that
// is not understood, with exit 2.
constexpr const char* kUsage =
    "usage: themekit info FILE.the\n"
    "       themekit render FILE.the -o OUT.png|OUT.raw [--game-folder DIR]\n"
    "       themekit import SOURCE OUT.raw --as background|blocks|window [--fit scale|crop]\n"
    "       themekit export IN.raw OUT.png --as background|blocks|window\n"
    "       themekit check THEME [--json]\n"
    "       themekit thumbnail INPUT OUTPUT.png SIZE\n"
    "       themekit pack THEME_FOLDER [-o FILE.vnktheme] [--game-folder DIR]\n"
    "       themekit install FILE.vnktheme [--game-folder DIR] [--replace]\n"
    "\n"
    "info    prints every field of the theme file's record as one JSON object.\n"
    "render  opens the theme as the editor's Open does (the theme file's folder\n"
    "        as current directory, names and pictures looked up there), composes\n"
    "        the editor's 320 x 240 preview and writes it: .raw as the editor's\n"
    "        full-screen frame (3 bytes a pixel), .png in the screen's colours.\n"
    "        The font and the game-information panel come from the game folder:\n"
    "        the folder themekit lies in, or DIR.\n"
    "import  reads a picture (PNG, BMP, JPEG, GIF...) and writes the .raw picture\n"
    "        of that kind: background 320 x 240, blocks 70 x 10, window 100 x 200.\n"
    "        Another size is refused unless --fit scale (the whole picture\n"
    "        smoothly scaled) or --fit crop (the centre) is given. See-through\n"
    "        pixels become black, the see-through colour of the game.\n"
    "export  writes a .raw picture of that kind as a PNG in the game's colours.\n"
    "check   reports every problem of a theme file or theme folder, one line\n"
    "        each (--json: one JSON object). Exit code 0 when there is none,\n"
    "        1 when there are, 2 when there is no theme to check (no such file\n"
    "        or folder, no theme file in the folder, not readable).\n"
    "thumbnail  writes a PNG of a theme file's preview (pictures it cannot\n"
    "        find are left black) or of a theme package's preview.png, its\n"
    "        longer side SIZE pixels (1 to 1024), for file managers; exit code 1\n"
    "        when there is no preview to be had.\n"
    "pack    checks the theme folder N and packs it into one file to share,\n"
    "        N.vnktheme (a zip of N/ with N.the, the files it names and\n"
    "        preview.png, drawn as render draws it); any error refuses.\n"
    "install judges the whole package, checks the theme and only then moves it\n"
    "        into the game folder's themes/; a theme of the same name is\n"
    "        replaced only with --replace (without it: exit code 1).\n"
    "\n"
    "Messages the editor would show in a box go to standard error; any of them\n"
    "makes the exit code 1. A wrong command line gives 2.\n";

// The same message box the editor's Open shows.
constexpr const char* kCannotOpen = "Error: Cannot open file!";

// A path starting with '/' is kept as it is; any other path, the empty one included, is joined
// onto `base`.
std::string absolute(const std::string& path, const std::string& base) {
    return !path.empty() && path.front() == '/' ? path : base::joinPath(base, path);
}

// The extension is taken from the base name only, so a dot in a folder name is ignored:
// "out/a.PNG" gives ".png", and a name with no dot gives "".
std::string lowerExtension(const std::string& path) {
    const std::string name = base::baseName(path);
    const std::size_t dot = name.find_last_of('.');
    return base::asciiLower(dot == std::string::npos ? "" : name.substr(dot));
}

std::string executableFolder() {
    std::string buffer(4096, '\0');
    // readlink does not add a terminator and returns the length, so the buffer is cut to n bytes;
    // on error (n is -1) the current directory is used instead, and on success the executable's
    // parent folder is returned.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return base::currentDirectory();
    buffer.resize(static_cast<std::size_t>(n));
    return base::parentFolder(buffer);
}

}  // namespace

// Nothing is written to `out` when the file cannot be read; only the editor's message goes to
// `err`, with exit 1.
int runInfo(const std::string& themeFile, std::FILE* out, std::FILE* err) {
    const std::optional<std::string> bytes = theme::readThemeBytes(themeFile);
    if (!bytes) {
        std::fprintf(err, "%s\n", kCannotOpen);
        return kExitFailed;
    }
    // Read as the editor reads: what a short file leaves out keeps the empty theme's value.
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), record);
    std::fputs(recordJson(record).c_str(), out);
    return kExitOk;
}

int renderTheme(const std::string& themeFile, const std::string& gameFolder, bool messagesFail, std::FILE* err,
                const std::function<bool(const raster::FrameBuffer&)>& write) {
    // The game folder is checked first, so a missing folder fails before anything is loaded.
    if (!base::folderExists(gameFolder)) {
        std::fprintf(err, "themekit: cannot enter the game folder %s\n", gameFolder.c_str());
        return kExitFailed;
    }
    // Problems from loading the game folder's objects are printed at once and kept, so they also
    // count toward `messagesFail`.
    scene::ThemeScreen objects{settings::GameFolder(gameFolder)};
    // Every failure is told, as the editor tells it; a render fails on any.
    std::vector<std::string> problems = objects.loadErrors();
    for (const std::string& problem : problems) std::fprintf(err, "%s\n", problem.c_str());

    // The theme path is resolved and read once before loadThemeFile; a missing file and an
    // unreadable one both get the editor's single message.
    const std::optional<std::string> resolvedTheme = base::resolveExisting(themeFile);
    if (!resolvedTheme || !theme::readThemeBytes(*resolvedTheme)) {
        std::fprintf(err, "%s\n", kCannotOpen);
        return kExitFailed;
    }
    // The theme loads into the screen's own theme; each picture that fails to load is printed and
    // added to `problems`, but the preview is still composed.
    const theme::ThemeLoad load = theme::loadThemeFile(objects.theme, *resolvedTheme);
    if (!load.read) {
        std::fprintf(err, "%s\n", kCannotOpen);
        return kExitFailed;
    }
    for (const std::string& problem : load.pictureErrors) std::fprintf(err, "%s\n", problem.c_str());
    problems.insert(problems.end(), load.pictureErrors.begin(), load.pictureErrors.end());
    // Composes the preview into `objects.frame`, which the writer receives next.
    scene::renderPreview(objects);

    // Each writer gives its own result: a file left over from an earlier run proves nothing.
    if (!write(objects.frame)) return kExitFailed;
    // With `messagesFail` set, any load or picture message gives exit 1 even though the frame was
    // written.
    return messagesFail && !problems.empty() ? kExitFailed : kExitOk;
}

int runRender(const std::string& themeFile, const std::string& output, const std::string& gameFolder,
              std::FILE* err) {
    // The output path is fixed against the current directory before rendering; the usage text says
    // the render opens the theme with its own folder as the current directory.
    const std::string outputPath = absolute(output, base::currentDirectory());
    const std::string extension = lowerExtension(outputPath);
    // The extension is checked before any loading, so a wrong output name gives exit 2 and no work
    // is done.
    if (extension != ".png" && extension != ".raw") {
        std::fprintf(err, "themekit: the output must end in .png or .raw: %s\n", output.c_str());
        return kExitUsage;
    }
    // A .png is written in the screen's colours, and a .raw as the full frame's pixels; either
    // writer's failure is reported here and returns false.
    return renderTheme(themeFile, gameFolder, true, err, [&](const raster::FrameBuffer& frame) {
        const bool written = extension == ".png" ? writePng(frame.surface(), outputPath)
                                                 : raster::writeRawFrame(frame.pixels(), outputPath);
        if (!written) std::fprintf(err, "themekit: cannot write %s\n", output.c_str());
        return written;
    });
}

int run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    if (args.empty()) {
        std::fputs(kUsage, err);
        return kExitUsage;
    }
    // Help goes to `out` with exit 0, unlike the empty command line, which goes to `err` with exit
    // 2.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kUsage, out);
        return kExitOk;
    }
    // info takes exactly one argument; any other count falls through to the usage text at the end.
    if (args[0] == "info" && args.size() == 2) return runInfo(args[1], out, err);
    if (args[0] == "render") {
        std::optional<std::string> file;
        std::optional<std::string> output;
        std::string gameFolder = executableFolder();
        // -o and --game-folder each take the next argument, and a repeated option overrides the
        // earlier one; the first argument not starting with '-' is the theme file. Anything else,
        // such as a second file, an unknown option or a trailing "-o" with no value, clears the
        // file so the command falls through to the usage text.
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "-o" && i + 1 < args.size()) {
                output = args[++i];
            } else if (args[i] == "--game-folder" && i + 1 < args.size()) {
                gameFolder = args[++i];
            } else if (!file && !args[i].empty() && args[i][0] != '-') {
                file = args[i];
            } else {
                file.reset();
                break;
            }
        }
        if (file && output) return runRender(*file, *output, gameFolder, err);
    }
    if (args[0] == "thumbnail" && args.size() == 4) return runThumbnail(args[1], args[2], args[3], executableFolder(), err);
    // SOURCE and OUT are fixed at positions 1 and 2, and options are read in pairs from index 3:
    // "import a.png b.raw --as blocks --fit crop" gives kind blocks at 3 and fit crop at 5. Each
    // option may appear once, --fit only for import, and a lone option at the end makes the
    // command line bad.
    if ((args[0] == "import" || args[0] == "export") && args.size() >= 5) {
        std::string kind;
        std::string fit;
        bool good = true;
        for (std::size_t i = 3; i < args.size() && good; i += 2) {
            if (i + 1 >= args.size()) {
                good = false;
            } else if (args[i] == "--as" && kind.empty()) {
                kind = args[i + 1];
            } else if (args[i] == "--fit" && fit.empty() && args[0] == "import") {
                fit = args[i + 1];
            } else {
                good = false;
            }
        }
        if (good && !kind.empty()) {
            return args[0] == "import" ? runImport(args[1], args[2], kind, fit, err)
                                       : runExport(args[1], args[2], kind, err);
        }
    }
    // pack accepts -o and install accepts --replace, each only for its own command; the first
    // argument not starting with '-' is the theme, and any other argument stops the parsing.
    // Without -o, `output` stays empty for runPack.
    if (args[0] == "pack" || args[0] == "install") {
        std::optional<std::string> file;
        std::string output;
        std::string gameFolder = executableFolder();
        bool replace = false;
        bool good = true;
        for (std::size_t i = 1; i < args.size() && good; ++i) {
            if (args[i] == "-o" && i + 1 < args.size() && args[0] == "pack") {
                output = args[++i];
            } else if (args[i] == "--game-folder" && i + 1 < args.size()) {
                gameFolder = args[++i];
            } else if (args[i] == "--replace" && args[0] == "install") {
                replace = true;
            } else if (!file && !args[i].empty() && args[i][0] != '-') {
                file = args[i];
            } else {
                good = false;
            }
        }
        if (good && file) {
            return args[0] == "pack" ? runPack(*file, output, gameFolder, out, err)
                                     : runInstall(*file, gameFolder, replace, out, err);
        }
    }
    // check takes only THEME or THEME --json, and `json` follows from the argument count.
    if (args[0] == "check" && (args.size() == 2 || (args.size() == 3 && args[2] == "--json"))) {
        return runCheck(args[1], args.size() == 3, out);
    }
    // Every command line not matched above ends here, including a known command whose options were
    // bad.
    std::fputs(kUsage, err);
    return kExitUsage;
}

}  // namespace vnk::themekit
