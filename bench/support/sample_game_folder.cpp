/*
 * Builds a throwaway game folder for benchmarks: copies two shipped graphics files into it, writes
 * the Aurora sample theme and makes the folder current; the destructor leaves and deletes it.
 */
#include "bench/support/sample_game_folder.h"

#include "base/files.h"
#include "tools/samplegen/sample_theme.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace vnk::bench {

namespace fs = std::filesystem;

SampleGameFolder::SampleGameFolder() {
    std::string pattern = (fs::temp_directory_path() / "vnk-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why pattern is passed writable.
    if (!::mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
    fs::create_directories(folder_ / "graphics");
    for (const char* name : {"font.raw", "gameinfo.raw"}) {
        fs::copy_file(fs::path(VNK_GAME_DIR) / "graphics" / name, folder_ / "graphics" / name);
    }
    std::FILE* log = std::tmpfile();  // the save's question and notices, not the figures
    if (!log || !samplegen::makeSampleTheme(folder_.string(), "Aurora", VNK_SOURCE_DIR "/assets/sample/aurora_tune.txt",
                                            log)) {
        std::abort();
    }
    std::fclose(log);
    base::setCurrentDirectory(folder_.string());
}

SampleGameFolder::~SampleGameFolder() {
    std::error_code ignored;
    // Moves out first so the folder is not current while it is removed; errors are ignored so the
    // destructor cannot throw.
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(folder_, ignored);
}

}  // namespace vnk::bench
