// Started by the spawn tests. Writes its working folder and every argument,
// each followed by a zero byte, to the file named by VNK_CHILD_OUT, then exits
// with the code in VNK_CHILD_EXIT (0 without it). VNK_CHILD_SIGNALS_OUT names a
// file for how many signals it found ignored and blocked ("ignored blocked");
// VNK_CHILD_RAISE makes it end by that signal instead of exiting.
#include <unistd.h>

#include <csignal>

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
    if (const char* out = std::getenv("VNK_CHILD_SIGNALS_OUT")) {
        int ignored = 0;
        int blocked = 0;
        sigset_t mask;
        sigprocmask(SIG_BLOCK, nullptr, &mask);
        for (int s = 1; s < NSIG; ++s) {
            struct sigaction action {};
            if (sigaction(s, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) ++ignored;
            if (sigismember(&mask, s) == 1) ++blocked;
        }
        if (std::FILE* file = std::fopen(out, "wb")) {
            std::fprintf(file, "%d %d", ignored, blocked);
            std::fclose(file);
        }
    }
    if (const char* signal = std::getenv("VNK_CHILD_RAISE")) std::raise(std::atoi(signal));
    const char* code = std::getenv("VNK_CHILD_EXIT");
    return code ? std::atoi(code) : 0;
}
