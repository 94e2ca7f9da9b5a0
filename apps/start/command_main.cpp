// mendrit, quorvel, kludro: the installed commands. Each makes sure the
// user's game folder is laid out, makes it the current directory (the
// programs work in their game folder) and runs the installed program there
// with the command line handed on. No shell is involved at any step.
//
// Built once per command with VNK_COMMAND (its own name), VNK_PROGRAM (the
// program's name in the game folder) and the program and data folders
// relative to the folder the command lies in.
#include "core/settings/user_game_folder.h"
#include "base/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exit code when the program cannot be started, as a shell gives it.
constexpr int kCannotStart = 127;

// The kit's box program, once the installed kit is found.
std::string failureBox;

std::string realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// The program's name as its windows are captioned.
std::string programCaption() {
    std::string name = VNK_PROGRAM;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

int fail(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", VNK_COMMAND, text.c_str());
    // Started from a desktop menu nobody reads standard error: the kit's box
    // says it instead, and ends with this command's exit code.
    if (!failureBox.empty() && !::isatty(STDIN_FILENO) && !::isatty(STDERR_FILENO)) {
        const std::string caption = programCaption();
        const std::string message = caption + " cannot start: " + text;
        char* args[] = {failureBox.data(), const_cast<char*>(caption.c_str()), const_cast<char*>(message.c_str()),
                        nullptr};
        ::execv(failureBox.c_str(), args);
    }
    return kCannotStart;
}

}  // namespace

int main(int argc, char** argv) {
    // Found beside the command, so an install under any prefix (or DESTDIR) works as it lies.
    const std::string self = realPath("/proc/self/exe");
    if (self.empty()) return fail("cannot find where the command lies");
    const std::string commandFolder = vnk::base::parentFolder(self);
    vnk::settings::InstalledKit kit;
    kit.programFolder = realPath(vnk::base::joinPath(commandFolder, VNK_PROGRAMS_FROM_COMMANDS));
    kit.dataFolder = realPath(vnk::base::joinPath(commandFolder, VNK_DATA_FROM_COMMANDS));
    if (!kit.programFolder.empty()) failureBox = vnk::base::joinPath(kit.programFolder, "FailureBox");
    if (kit.programFolder.empty() || kit.dataFolder.empty()) {
        return fail("the installed kit is incomplete: its program or data folder is missing");
    }
    const std::string program = vnk::base::joinPath(kit.programFolder, VNK_PROGRAM);
    if (::access(program.c_str(), X_OK) != 0) return fail("cannot run " + program + ": " + std::strerror(errno));

    const std::string folder =
        vnk::settings::chooseGameFolder(std::getenv("VNK_GAME_FOLDER"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) return fail("no game folder: set HOME or VNK_GAME_FOLDER");
    std::string error;
    if (!vnk::settings::layOutGameFolder(folder, kit, error)) return fail(error);

    std::vector<std::string> args = vnk::settings::argumentsFromCaller(
        std::vector<std::string>(argv + 1, argv + argc), vnk::base::currentDirectory(), [](const std::string& path) {
            struct stat st {};
            return ::stat(path.c_str(), &st) == 0;
        });
    // The game alone needs a theme: without one it gets one drawn at random, as the launcher's Random does.
    if (args.empty() && std::string_view(VNK_PROGRAM) == "Kludro.exe") {
        std::random_device random;
        const std::string theme = vnk::settings::themeToPlay(folder, random());
        if (!theme.empty()) args.push_back(theme);
    }
    if (::chdir(folder.c_str()) != 0) return fail("cannot enter " + folder + ": " + std::strerror(errno));

    // The program sees its own path as its name, as when started in the game folder.
    std::vector<char*> programArgs;
    programArgs.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) programArgs.push_back(const_cast<char*>(arg.c_str()));
    programArgs.push_back(nullptr);
    ::execv(program.c_str(), programArgs.data());
    return fail("cannot run " + program + ": " + std::strerror(errno));
}
