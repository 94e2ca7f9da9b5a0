/*
 * Judges one file by forking a child that loads it through the game's mixer library, bound at run
 * time, under an address-space limit and a CPU limit, then reads the child's verdict back over a
 * pipe. The parent waits at most kSeconds, kills a child that runs over, and always reaps it. The
 * child writes one reply: "P" and the music type when the player takes the file, "R" and the
 * mixer's error when it refuses it, or "N" and an error when the player cannot be opened at all.
 * load turns that reply, its absence or a timeout into a PlayerAnswer.
 */
#include "platform/media_sdl/sdl_media_judge.h"

#include "base/shared_library.h"
#include "platform/media_sdl/mixer_settings.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vnk::media_sdl {

namespace {

using theme::PlayerAnswer;

// The player's library, opened the first time a file is judged (in the
// program, before the child is made). In the game it is the library already
// loaded.
constexpr const char* kPlayerLibrary = VNK_MIXER_LIBRARY;  // the run-time name of the player the build found

// The SDL and mixer calls the child needs, bound from the player's library; openPlayer returns
// this only when every one is set.
struct Player {
    decltype(&SDL_setenv) setenv = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_RWFromConstMem) rwFromConstMem = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_LoadMUS_RW) loadMusic = nullptr;
    decltype(&Mix_GetMusicType) musicType = nullptr;
    decltype(&Mix_LoadWAV_RW) loadSound = nullptr;
};

// The player's calls, or nothing with `error` saying why.
const Player* openPlayer(std::string& error) {
    static std::string why;
    // Built once, on the first call, and kept for the process: a library that fails to load or
    // bind is not retried, and each later caller gets the same reason from `why`.
    static const Player* const opened = []() -> const Player* {
        std::string reason;
        void* library = base::openSharedLibrary(kPlayerLibrary, reason);
        if (!library) {
            why = "the game's player cannot be loaded: " + reason;
            return nullptr;
        }
        static Player p;
        bool all = true;
        // SDL's own calls are found through the mixer's dependency on it.
        const auto bind = [&](auto& call, const char* name) { all = base::bindSharedCall(library, call, name) && all; };
        bind(p.setenv, "SDL_setenv");
        bind(p.initSubSystem, "SDL_InitSubSystem");
        bind(p.getError, "SDL_GetError");
        bind(p.rwFromConstMem, "SDL_RWFromConstMem");
        bind(p.querySpec, "Mix_QuerySpec");
        bind(p.init, "Mix_Init");
        bind(p.openAudio, "Mix_OpenAudio");
        bind(p.loadMusic, "Mix_LoadMUS_RW");
        bind(p.musicType, "Mix_GetMusicType");
        bind(p.loadSound, "Mix_LoadWAV_RW");
        if (!all) {
            why = std::string("the game's player ") + kPlayerLibrary + " lacks a call it needs";
            return nullptr;
        }
        return &p;
    }();
    if (!opened) error = why;
    return opened;
}

const char* musicTypeName(Mix_MusicType type) {
    switch (type) {
    case MUS_MOD: return "module";
    case MUS_OGG: return "OGG";
    case MUS_MP3: return "MP3";
    case MUS_MID: return "MIDI";
    case MUS_FLAC: return "FLAC";
    case MUS_WAV: return "wave";
    case MUS_OPUS: return "Opus";
    default: return "other";
    }
}

// The address space in use now: a sanitizer's shadow is already mapped and
// counts, so the bound is what may come on top of it.
rlim_t addressSpaceInUse() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (f) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    // The first field of statm is the whole program size in pages; a file that cannot be read
    // counts as 0.
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// In the child: load as the game loads; "P<type>" or "R<error>" on the pipe.
[[noreturn]] void loadInChild(const Player& player, theme::MediaRole role, std::string_view bytes, int fd) {
    const rlim_t budget = static_cast<rlim_t>(SdlMediaJudge::kMegabytes) * 1024 * 1024;
    // The bound is what is mapped now plus kMegabytes (512 MiB): a child already mapped at 300 MiB
    // may grow to 812 MiB before its allocations fail.
    const rlimit memory{addressSpaceInUse() + budget, addressSpaceInUse() + budget};
    setrlimit(RLIMIT_AS, &memory);
    // At kSeconds of CPU time the kernel sends SIGXCPU, and at the hard limit one second later
    // SIGKILL, so a load stuck in a loop ends even if the first signal is caught.
    const rlimit cpu{SdlMediaJudge::kSeconds, SdlMediaJudge::kSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    Uint16 format = 0;
    int channels = 0;
    int rate = 0;
    // A mixer the program opened already is used as it stands; else one on no device.
    if (player.querySpec(&rate, &format, &channels) == 0) {
        player.setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (player.initSubSystem(SDL_INIT_AUDIO) != 0) {
            // "N" tells the parent the player itself could not be opened, which is no verdict on
            // the file; _exit skips the atexit handlers and stdio buffers the child inherited.
            writeAll(fd, std::string("N") + player.getError());
            _exit(2);
        }
        player.init(kMixerInit);
        if (player.openAudio(kMixerRate, kMixerFormat, kMixerChannels, kMixerChunk) != 0) {
            writeAll(fd, std::string("N") + player.getError());
            _exit(2);
        }
    }
    SDL_RWops* source = player.rwFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::string result;
    if (role == theme::MediaRole::Music) {
        // Loaded with freesrc 0; nothing is freed, as the child exits right after writing its
        // reply.
        Mix_Music* music = source ? player.loadMusic(source, 0) : nullptr;
        result = music ? std::string("P") + musicTypeName(player.musicType(music))
                       : std::string("R") + player.getError();
    } else {
        Mix_Chunk* chunk = source ? player.loadSound(source, 0) : nullptr;
        result = chunk ? std::string("P") : std::string("R") + player.getError();
    }
    writeAll(fd, result);
    _exit(0);
}

}  // namespace

// Becomes the judge theme::mediaJudge returns and keeps the one before, which the destructor puts
// back, so judges must end in the reverse order they were made.
SdlMediaJudge::SdlMediaJudge() : previous_(theme::mediaJudge()) { theme::setMediaJudge(this); }

SdlMediaJudge::~SdlMediaJudge() { theme::setMediaJudge(previous_); }

PlayerAnswer SdlMediaJudge::load(theme::MediaRole role, std::string_view bytes) {
    PlayerAnswer answer;
    const Player* player = openPlayer(answer.error);
    if (!player) return answer;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        answer.error = std::string("no pipe: ") + std::strerror(errno);
        return answer;
    }
    // Flushing every stdio stream before the fork keeps buffered output from being written once by
    // each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        answer.error = std::string("no process: ") + std::strerror(errno);
        return answer;
    }
    if (child == 0) {
        ::close(fds[0]);
        loadInChild(*player, role, bytes, fds[1]);
    }
    ::close(fds[1]);

    std::string reply;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    bool timedOut = false;
    // Reads until the child's end closes (read gives 0 once it exits) or the deadline passes; poll
    // waits only for what is left, e.g. 6500 ms after 3.5 s, so interruptions and partial reads
    // never stretch the whole wait past kSeconds.
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long elapsedMs = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        const long leftMs = kSeconds * 1000L - elapsedMs;
        if (leftMs <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(leftMs));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[512];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // Only a child past its time is killed; otherwise waitpid just reaps the one that exited,
    // retrying waits a signal interrupted.
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    if (timedOut) {
        answer.outcome = PlayerAnswer::Outcome::Refuses;
        answer.error = "the player did not finish loading it in " + std::to_string(kSeconds) + " s";
    } else if (reply.empty() || reply[0] == 'N') {
        answer.outcome = PlayerAnswer::Outcome::NoAnswer;
        answer.error = reply.empty() ? "the player stopped while loading it" : reply.substr(1);
        // Stopped by its memory or time bound: the game's player would choke on it too.
        if (reply.empty() && WIFSIGNALED(status)) answer.outcome = PlayerAnswer::Outcome::Refuses;
    } else if (reply[0] == 'P') {
        answer.outcome = PlayerAnswer::Outcome::Plays;
        answer.musicType = reply.substr(1);
    } else {
        answer.outcome = PlayerAnswer::Outcome::Refuses;
        answer.error = reply.substr(1);
    }
    return answer;
}

}  // namespace vnk::media_sdl
