// Kludro.scores: any bytes as the file, read as the game reads it at a game's
// end; what was read, written back and read again, is the same lists.
#include "base/file_io.h"
#include "core/game/high_scores.h"
#include "fuzz/fuzz_support.h"

using namespace vnk;

// Seeds begin with a file from the game's own writer, so the fuzzer starts from lines it really
// produces; the second entry puts a tab, a line break and a backslash into a theme name and raw
// bytes into a player name, with a negative number and an empty last field, to reach the escaping.
std::vector<std::string> vnkFuzzSeeds() {
    game::HighScores scores;
    scores.add("Aurora", game::ScoreEntry{1200, "Ann-Li 2", 14, "2024-05-31"});
    scores.add("Tab\tand\nbreak\\x", game::ScoreEntry{5, std::string("\x01\x7f\xe9", 3), -1, ""});
    // The game's own writing, both kinds of line.
    scores.add("Sky", 300, "Bo");
    // An empty scratch file only supplies a path for write to fill.
    const std::string written = vnk::fuzz::writeScratchFile("written.scores", "");
    scores.write(written);
    return {
        base::readFileBytes(written, game::HighScores::kFileLimit).bytes,
        "300 Sky\tAnn-Li 2\n0 Sky\n100 Two Words\r\n\n200 Sky\n2147483647 Old\n",
        "700 Tab\\tin it\ta\\tb\t12\t2024-05-31\n700 Back\\\\slash\t\\x41\t\t\n",
        "5 Sky\tA\\q\t\t\n5 Sky\ta\tb\n5 Sky\t\t1\t31.05.2024\n",
        "9999999999999999999 Big\n-5 Neg\n",
        "12 \x01\x02 binary\n",
        "",
    };
}

// Reads any bytes: a refusal must explain itself and leave no themes, while an accepted file must
// keep each theme to at most kKept entries sorted best first, then survive a write and a read back
// unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vnk::fuzz::writeScratchFile("Kludro.scores", data, size);
    game::HighScores scores;
    std::string why;
    if (!scores.read(path, why)) {
        vnk::fuzz::check(!why.empty() && scores.themes().empty(), "a refused file says why and lists nothing");
        return 0;
    }
    for (const game::ThemeScores& theme : scores.themes()) {
        vnk::fuzz::check(theme.entries.size() <= game::HighScores::kKept, "ten a theme at most");
        for (std::size_t i = 1; i < theme.entries.size(); ++i) {
            vnk::fuzz::check(theme.entries[i - 1].score >= theme.entries[i].score, "best first");
        }
    }
    const std::string copy = vnk::fuzz::writeScratchFile("copy.scores", "");
    vnk::fuzz::check(scores.write(copy), "what was read can be written");
    game::HighScores again;
    vnk::fuzz::check(again.read(copy, why), "what was written reads back");
    vnk::fuzz::check(again.themes().size() == scores.themes().size(), "the same themes");
    // Themes and entries are compared by position, so write must keep both the theme order and
    // each list's order.
    for (std::size_t t = 0; t < scores.themes().size(); ++t) {
        const game::ThemeScores& a = scores.themes()[t];
        const game::ThemeScores& b = again.themes()[t];
        vnk::fuzz::check(a.theme == b.theme && a.entries.size() == b.entries.size(), "the same lists");
        for (std::size_t i = 0; i < a.entries.size(); ++i) {
            const game::ScoreEntry& x = a.entries[i];
            const game::ScoreEntry& y = b.entries[i];
            vnk::fuzz::check(x.score == y.score && x.name == y.name && x.lines == y.lines && x.date == y.date,
                             "the same entries");
        }
    }
    return 0;
}
