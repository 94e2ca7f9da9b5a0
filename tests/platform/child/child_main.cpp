// Started by the spawn tests. Writes its working folder and every argument,
// each followed by a zero byte, to the file named by VNK_CHILD_OUT, then exits
// with the code in VNK_CHILD_EXIT (0 without it).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (const char* out = std::getenv("VNK_CHILD_OUT")) {
        if (std::FILE* file = std::fopen(out, "wb")) {
            char folder[4096] = {};
            if (!::getcwd(folder, sizeof folder)) folder[0] = '\0';
            std::fwrite(folder, 1, std::string(folder).size() + 1, file);
            for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::string(argv[i]).size() + 1, file);
            std::fclose(file);
        }
    }
    const char* code = std::getenv("VNK_CHILD_EXIT");
    return code ? std::atoi(code) : 0;
}
