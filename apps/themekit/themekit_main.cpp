#include "apps/themekit/themekit_commands.h"
#include "apps/themekit/thumbnail_command.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A file manager runs this for every file it shows, from anywhere.
    if (argc > 1 && std::string(argv[1]) == "thumbnail") vnk::themekit::boundThumbnailProcess();
    return vnk::themekit::run(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
