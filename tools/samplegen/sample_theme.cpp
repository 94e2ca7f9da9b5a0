/*
 * Builds the sample theme on disk through the editor's theme object. makeSampleTheme moves into
 * the game folder and stops early, reporting success, when NAME.the already exists. Otherwise it
 * resets the theme, points it at themes/NAME/ and writes each picture, the music module and the
 * five sounds only where the file is absent. It then moves into the theme folder, assigns the
 * files through the theme's setters and sets fixed volumes, colours and description. The theme
 * file is stored only if every setter succeeded.
 */
#include "tools/samplegen/sample_theme.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/scene/theme_screen.h"
#include "core/theme/theme_store.h"
#include "tools/samplegen/mod_writer.h"
#include "tools/samplegen/sample_art.h"
#include "tools/samplegen/wave_sounds.h"

#include <string_view>
#include <vector>

namespace vnk::samplegen {

namespace {

// The pattern text of the sample's music is a few kilobytes.
constexpr std::size_t kTuneFileLimit = 1024 * 1024;
constexpr const char* kSky = "aurora_sky.raw";
constexpr const char* kGlass = "aurora_glass.raw";
constexpr const char* kBlocks = "aurora_blocks.raw";
constexpr const char* kMusic = "aurora.mod";
constexpr const char* kPlaceSound = "place.wav";
constexpr const char* kLinesSound = "lines.wav";
constexpr const char* kFourLinesSound = "four.wav";
constexpr const char* kLevelSound = "level.wav";
constexpr const char* kGameOverSound = "gameover.wav";
constexpr std::uint16_t kMusicVolume = 40;
constexpr std::uint16_t kSoundVolume = 56;
constexpr const char* kDescription =
    "Northern lights over a frozen range.\r\n"
    "Gem blocks fall through a well of dark ice.\r\n"
    "The sample theme of the Vornak Theme Kit.";

// Pale ice for the text, deep blue for its shadow (5-6-5).
constexpr std::uint16_t kFontColor = (27 << 11) | (58 << 5) | 31;
// In 5-6-5 form red is bits 11 to 15, green bits 5 to 10 and blue bits 0 to 4; the font colour
// packs 27, 58 and 31 into 55296 + 1856 + 31 = 57183.
constexpr std::uint16_t kShadowColor = (1 << 11) | (3 << 5) | 9;
constexpr std::uint16_t kTransparency = 168;

// A file that is already present counts as success and is never overwritten. A failed write is
// logged, and the false result stops makeSampleTheme's chain of writes.
bool writeIfMissing(const std::string& folder, const char* name, const raster::Picture& picture, std::FILE* log) {
    const std::string path = base::joinPath(folder, name);
    if (base::resolveExisting(path)) return true;
    if (writeRaw(picture, path)) return true;
    std::fprintf(log, "samplegen: cannot write %s\n", path.c_str());
    return false;
}

bool writeBytesIfMissing(const std::string& folder, const char* name, const std::vector<std::uint8_t>& bytes,
                         std::FILE* log) {
    const std::string path = base::joinPath(folder, name);
    if (base::resolveExisting(path)) return true;
    // The vector's bytes are passed as a string_view over its own storage, with the size taken
    // from the vector, so zero bytes inside the data are kept.
    if (base::replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return true;
    }
    std::fprintf(log, "samplegen: cannot write %s\n", path.c_str());
    return false;
}

// The module from its pattern text; nothing (and a line in the log) when the
// text cannot be read.
bool writeMusicIfMissing(const std::string& folder, const std::string& tuneFile, std::FILE* log) {
    // The module's presence is checked before the tune is read, so an existing module means the
    // tune file is never opened and need not exist.
    if (base::resolveExisting(base::joinPath(folder, kMusic))) return true;
    const base::FileContents text = base::readFileBytes(tuneFile, kTuneFileLimit);
    // Text that reached kTuneFileLimit (text.longer) counts as unreadable rather than being parsed
    // cut short.
    const bool readable = text.ok() && !text.longer;
    std::string error;
    // parseTune runs only on readable text, so the log shows the parser's error or "cannot read",
    // whichever applies.
    const auto tune = readable ? parseTune(text.bytes, error) : std::nullopt;
    if (!tune) {
        std::fprintf(log, "samplegen: %s: %s\n", tuneFile.c_str(), readable ? error.c_str() : "cannot read");
        return false;
    }
    return writeBytesIfMissing(folder, kMusic, writeModule(*tune), log);
}

}  // namespace

bool makeSampleTheme(const std::string& gameFolder, const std::string& name, const std::string& tuneFile,
                     std::FILE* log) {
    // Every relative path below, starting with "themes/", resolves against this folder.
    if (!base::setCurrentDirectory(gameFolder)) {
        std::fprintf(log, "samplegen: no game folder %s\n", gameFolder.c_str());
        return false;
    }
    const std::string folder = "themes/" + name;
    // An existing theme file ends the run with success, even if some of its pictures or sounds are
    // gone.
    if (base::resolveExisting(folder + "/" + name + ".the")) return true;

    // Problems while loading the screen's objects are logged but do not stop the run.
    scene::ThemeScreen objects{settings::GameFolder(gameFolder)};
    for (const std::string& error : objects.loadErrors()) std::fprintf(log, "samplegen: %s\n", error.c_str());

    // As the editor's New makes it: themes/NAME/ under the game folder.
    base::createFolder("themes");
    theme::Theme& theme = objects.theme;
    theme.reset();
    // The folder ends in a slash and is built from startupFolder, not from gameFolder.
    theme.themeFolder = theme.startupFolder + "/themes/" + name + "/";
    theme.names.themeFile = name + ".the";
    base::createFolder(theme.themeFolder);
    const std::string themeFolder = theme.themeFolder;
    // The || chain stops at the first failed write. Files written before it stay on disk and are
    // skipped on the next run.
    if (!writeIfMissing(themeFolder, kSky, drawAuroraSky(), log) ||
        !writeIfMissing(themeFolder, kGlass, drawIceGlass(), log) ||
        !writeIfMissing(themeFolder, kBlocks, drawGemBlocks(), log) ||
        !writeMusicIfMissing(themeFolder, tuneFile, log) ||
        !writeBytesIfMissing(themeFolder, kPlaceSound, placeBlockWave(), log) ||
        !writeBytesIfMissing(themeFolder, kLinesSound, linesWave(), log) ||
        !writeBytesIfMissing(themeFolder, kFourLinesSound, fourLinesWave(), log) ||
        !writeBytesIfMissing(themeFolder, kLevelSound, changeLevelWave(), log) ||
        !writeBytesIfMissing(themeFolder, kGameOverSound, gameOverWave(), log)) {
        return false;
    }

    // Pick the pictures from the theme folder, as a user would.
    if (!base::setCurrentDirectory(themeFolder)) return false;
    // The array initialiser calls all nine setters even when an earlier one fails, so every
    // failure is logged, not only the first.
    const base::Status set[] = {theme.setBackground(kSky),
                                theme.setGameWindow(kGlass),
                                theme.setBlocks(kBlocks),
                                theme.setMusic(kMusic),
                                theme.setPlaceBlockSound(kPlaceSound),
                                theme.setLinesSound(kLinesSound),
                                theme.setFourLinesSound(kFourLinesSound),
                                theme.setChangeLevelSound(kLevelSound),
                                theme.setGameOverSound(kGameOverSound)};
    bool ok = true;
    for (const base::Status& status : set) {
        if (status) continue;
        std::fprintf(log, "samplegen: %s\n", status.message().c_str());
        ok = false;
    }
    theme.setMusicVolume(kMusicVolume);
    theme.setSoundVolume(kSoundVolume);
    theme.setWindowTransparency(kTransparency);
    theme.setFontColor(kFontColor);
    theme.setFontShadowColor(kShadowColor);
    theme.setUseFontShadow(1);
    theme.setDescription(kDescription);
    // Skipping the store on any setter failure leaves no theme file, so the next run does the
    // whole setup again.
    if (ok) {
        if (const base::Status stored = theme::storeThemeFile(theme); !stored) {
            std::fprintf(log, "samplegen: %s\n", stored.message().c_str());
            ok = false;
        }
    }
    // Restores the game folder as the current directory after the move into the theme folder.
    base::setCurrentDirectory(gameFolder);
    return ok;
}

}  // namespace vnk::samplegen
