/*
 * Runs an external judge program over a list of media files and collects one answer for each file.
 * Each Run spawns the program with one socket as its stdin and stdout. It streams every remaining
 * file behind a request line and reads newline-ended answers, each timed against a per-file
 * deadline. When the judge ends early, runs out of time or sends a line that cannot be read, the
 * file it stopped on gets a NoAnswer with the reason, and load starts a new Run at the next file.
 * reap waits for the child after each run and kills it when it had files left.
 */
#include "platform/media_helper/helper_media_judge.h"

#include "base/files.h"
#include "base/process.h"
#include "core/theme/judge_protocol.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

// Read once by the constructor, so every spawn gets the environment as it stood then.
extern char** environ;

namespace vnk::media_helper {

namespace {

using theme::PlayerAnswer;

PlayerAnswer noAnswer(std::string why) {
    PlayerAnswer answer;
    answer.outcome = PlayerAnswer::Outcome::NoAnswer;
    answer.error = std::move(why);
    return answer;
}

// Monotonic, so deadlines hold even when the wall clock is changed.
long long nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The helper's end: closed, and the process waited for (killed when it
// lingers), with how it ended.
struct Ended {
    bool signalled = false;
    int code = 0;
};

// With `kill` set, SIGKILL is sent at once; either way the exit status is collected.
Ended reap(pid_t child, bool kill) {
    if (kill) ::kill(child, SIGKILL);
    int status = 0;
    // It ends once its input does; woken the moment it has ended.
    if (const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0)); pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        while (::poll(&p, 1, 2000) < 0 && errno == EINTR) {
        }
        ::close(pidfd);
    }
    // One that lingers is not waited for long.
    for (long long until = nowMs() + 2000;;) {
        const pid_t got = ::waitpid(child, &status, WNOHANG);
        if (got == child) break;
        if (got < 0 && errno != EINTR) return {};
        // After 2 s without an exit the child is killed and given up to 60 s more. The loop ends
        // only on reaping it or on a waitpid error, which gives a zero code, not signalled.
        if (got == 0 && nowMs() > until) {
            ::kill(child, SIGKILL);
            until = nowMs() + 60'000;
        }
        if (got == 0) ::usleep(1000);
    }
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
    // A child neither signalled nor exited is reported as code 0.
    return {false, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
}

std::string endedText(const Ended& ended) {
    if (ended.signalled) {
        return "the judge stopped while loading it (signal " + std::to_string(ended.code) + ", " +
               ::strsignal(ended.code) + ")";
    }
    return "the judge ended while loading it (exit code " + std::to_string(ended.code) + ")";
}

// One run of the judge over files[first..]; gives the index it got to. The
// answers it read are stored; the file it stopped on gets why.
class Run {
public:
    // All headers are built before any view is taken. segments_ holds string_views into headers_,
    // and a push_back while viewing could move those strings. The file bytes are viewed rather
    // than copied, so `files` must outlive the Run.
    Run(const std::string& program, int secondsPerFile, char* const* environment,
        const std::vector<theme::MediaFile>& files, std::size_t first, std::vector<PlayerAnswer>& answers)
        : program_(program),
          secondsPerFile_(secondsPerFile),
          environment_(environment),
          files_(files),
          next_(first),
          answers_(answers) {
        for (std::size_t i = first; i < files.size(); ++i) {
            headers_.push_back(theme::requestLine(files[i].role, files[i].bytes.size()));
        }
        for (std::size_t i = first; i < files.size(); ++i) {
            segments_.push_back(headers_[i - first]);
            segments_.push_back(files[i].bytes);
        }
    }

    std::size_t go() {
        int ends[2];
        // CLOEXEC keeps these ends out of the child; it gets its end through dup2, and the copies
        // dup2 makes do not carry the flag.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            return stopAll("no pipe to the judge: " + std::string(std::strerror(errno)));
        }
        const std::optional<pid_t> child = start(ends[1]);
        // Kept before close, which may change errno.
        const int startError = errno;
        ::close(ends[1]);
        if (!child) {
            ::close(ends[0]);
            return stopAll("the judge program " + program_ + " cannot be started (" + std::strerror(startError) + ")");
        }
        ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        // talk relies on the non-blocking end: when the socket is full, send returns instead of
        // stalling while the judge's answers wait to be read.
        const std::optional<std::string> why = talk(ends[0]);
        ::close(ends[0]);
        const bool done = next_ == files_.size();
        const Ended ended = reap(*child, !done);
        if (done) return next_;
        // The file at next_ is the one the judge stopped on. For example, with first 0 and three
        // answers read, answers 0 to 2 are stored, file 3 gets the reason, and the next Run starts
        // at 4.
        answers_[next_] = noAnswer(why ? *why : endedText(ended));
        return next_ + 1;
    }

private:
    // The child's stdin and stdout are both the socket. Every signal is reset to its default and
    // none is blocked, so the parent's ignored or blocked signals do not carry over. The parent's
    // pid goes as the only argument.
    std::optional<pid_t> start(int end) {
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        if (::posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
        if (::posix_spawnattr_init(&attributes) != 0) {
            ::posix_spawn_file_actions_destroy(&actions);
            return std::nullopt;
        }
        sigset_t all;
        sigset_t none;
        ::sigfillset(&all);
        ::sigemptyset(&none);
        const bool ready = ::posix_spawn_file_actions_adddup2(&actions, end, 0) == 0 &&
                           ::posix_spawn_file_actions_adddup2(&actions, end, 1) == 0 &&
                           ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
                           ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                           ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
        const std::string parent = std::to_string(::getpid());
        char* argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(parent.c_str()), nullptr};
        pid_t pid = 0;
        // EINVAL stands for a setup step that failed.
        int result = ready ? ::posix_spawn(&pid, program_.c_str(), &actions, &attributes, argv, environment_) : EINVAL;
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
        if (result != 0) {
            // Set so go can report why the start failed.
            errno = result;
            return std::nullopt;
        }
        return pid;
    }

    // Sends the files and reads the answers; nothing when the judge simply
    // ended, else why the run stopped.
    std::optional<std::string> talk(int fd) {
        std::string reply;
        bool sending = true;
        // The deadline covers one file and is renewed after each answer.
        long long deadline = nowMs() + secondsPerFile_ * 1000LL;
        for (;;) {
            // Half-closing the write side once everything is sent lets the judge see the end of
            // its input.
            if (sending && segment_ == segments_.size()) {
                ::shutdown(fd, SHUT_WR);
                sending = false;
            }
            const long long left = deadline - nowMs();
            if (left <= 0) {
                return "the judge did not finish loading it in " + std::to_string(secondsPerFile_) + " s";
            }
            pollfd p{fd, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
            // Waits at most a second, so the deadline is checked often.
            const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
            if (ready < 0 && errno != EINTR) return "the judge cannot be waited for";
            // A timeout or EINTR loops back to the deadline check.
            if (ready <= 0) continue;
            if (sending && (p.revents & POLLOUT)) send(fd, sending);
            if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
                // 0 means the judge closed its end. nothing is returned so that go reports the
                // reason from its exit status.
                if (n <= 0) return std::nullopt;
                reply.append(buffer, static_cast<std::size_t>(n));
                // Every complete line is parsed; a partial line stays in `reply` for the next
                // read.
                for (std::size_t end; (end = reply.find('\n')) != std::string::npos;) {
                    const std::optional<PlayerAnswer> answer = theme::parseAnswerLine(std::string_view(reply).substr(0, end));
                    if (!answer) return "the judge gave an answer that cannot be read";
                    answers_[next_++] = *answer;
                    reply.erase(0, end + 1);
                    // Stops at the last file's answer, whatever bytes follow it.
                    if (next_ == files_.size()) return std::nullopt;
                    deadline = nowMs() + secondsPerFile_ * 1000LL;
                }
                // A partial line longer than the protocol's limit can never be a valid answer.
                if (reply.size() > theme::kJudgeLineLimit) return "the judge gave an answer that cannot be read";
            }
        }
    }

    // Writes as much as the socket takes, resuming inside a segment through offset_.
    void send(int fd, bool& sending) {
        while (segment_ < segments_.size()) {
            const std::string_view piece = segments_[segment_].substr(offset_);
            if (piece.empty()) {
                ++segment_;
                offset_ = 0;
                continue;
            }
            // A judge that died must not take the caller with it by SIGPIPE.
            const ssize_t n = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            // The socket is full; sending resumes at the next POLLOUT.
            if (n < 0 && errno == EAGAIN) return;
            if (n <= 0) {
                sending = false;  // gone: its answers, or its end, say the rest
                return;
            }
            offset_ += static_cast<std::size_t>(n);
        }
    }

    // Gives every remaining file the same reason and returns files.size(), which ends load's loop.
    std::size_t stopAll(const std::string& why) {
        for (std::size_t i = next_; i < files_.size(); ++i) answers_[i] = noAnswer(why);
        return files_.size();
    }

    // Refers to HelperMediaJudge's member; each Run is a temporary inside load.
    const std::string& program_;
    int secondsPerFile_;
    char* const* environment_;
    const std::vector<theme::MediaFile>& files_;
    std::size_t next_;
    std::vector<PlayerAnswer>& answers_;
    std::vector<std::string> headers_;
    std::vector<std::string_view> segments_;
    // Which segment is being sent, and how far into it (offset_).
    std::size_t segment_ = 0;
    std::size_t offset_ = 0;
};

}  // namespace

HelperMediaJudge::HelperMediaJudge(std::string program, int secondsPerFile)
    : program_(std::move(program)), secondsPerFile_(secondsPerFile) {
    for (char** entry = environ; entry && *entry; ++entry) environment_.emplace_back(*entry);
    // Pointers are taken only after every string is stored, since growing the vector could move
    // short strings held inline.
    for (std::string& entry : environment_) environmentPointers_.push_back(entry.data());
    environmentPointers_.push_back(nullptr);
}

std::vector<PlayerAnswer> HelperMediaJudge::load(const std::vector<theme::MediaFile>& files) {
    std::vector<PlayerAnswer> answers(files.size());
    // Each Run returns at least first + 1, either next_ + 1, or files.size(), or next_ once next_
    // equals files.size(), so the loop always ends.
    for (std::size_t first = 0; first < files.size();) {
        first = Run(program_, secondsPerFile_, environmentPointers_.data(), files, first, answers).go();
    }
    return answers;
}

std::string HelperMediaJudge::besideThisProgram() { return base::joinPath(base::programFolder(), "mediajudge"); }

}  // namespace vnk::media_helper
