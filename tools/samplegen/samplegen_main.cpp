// samplegen GAME_FOLDER NAME TUNE: lays the sample theme into GAME_FOLDER/themes/NAME/
// unless its theme file is there already; TUNE is the music's pattern text.
#include "tools/samplegen/sample_theme.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: samplegen GAME_FOLDER NAME TUNE\n", stderr);
        return 2;
    }
    // The editor's notices are kept and shown only when something failed.
    std::FILE* log = std::tmpfile();
    if (!log) log = stderr;
    const bool ok = vnk::samplegen::makeSampleTheme(argv[1], argv[2], argv[3], log);
    if (!ok && log != stderr) {
        std::rewind(log);
        char line[512];
        while (std::fgets(line, sizeof line, log)) std::fputs(line, stderr);
    }
    return ok ? 0 : 1;
}
