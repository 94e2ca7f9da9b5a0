#include "apps/themekit/themekit_commands.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    return vnk::themekit::run(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
