/*
 * Answers the media judge's requests. A buffered reader on the input descriptor hands out request
 * lines and exact byte counts. Each request's bytes go through the game's player, and one answer
 * line goes back per request. Memory is bounded once, after the player opens, and processor time
 * again before each file.
 */
#include "apps/mediajudge/judge_loop.h"

#include "base/file_io.h"
#include "base/process_bounds.h"
#include "core/theme/judge_protocol.h"
#include "core/theme/media_budget.h"
#include "platform/media_sdl/game_player.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

namespace vnk::mediajudge {

namespace {

// Reads a raw descriptor through one buffer shared by line() and bytes(). at_ marks the first
// unread byte, so a file's bytes may begin in the same read as its request line.
class Input {
public:
    explicit Input(int fd) : fd_(fd) {}

    // A line without its break; false at the end or past the line limit.
    bool line(std::string& text) {
        text.clear();
        for (;;) {
            const std::size_t end = buffered_.find('\n', at_);
            if (end != std::string::npos) {
                text = buffered_.substr(at_, end - at_);
                at_ = end + 1;
                return true;
            }
            // A partial line longer than kJudgeLineLimit ends reading instead of growing the
            // buffer; so do end of input and a read error.
            if (buffered_.size() - at_ > theme::kJudgeLineLimit || !fill()) return false;
        }
    }

    bool bytes(std::size_t size, std::string& out) {
        out.clear();
        out.reserve(size);
        while (out.size() < size) {
            // Refills only once every buffered byte is used. Input that ends early leaves `out`
            // partly filled and returns false.
            if (at_ == buffered_.size() && !fill()) return false;
            const std::size_t take = std::min(size - out.size(), buffered_.size() - at_);
            out.append(buffered_, at_, take);
            at_ += take;
        }
        return true;
    }

private:
    bool fill() {
        // Consumed bytes go before new ones are appended, so the buffer holds only unread data.
        buffered_.erase(0, at_);
        at_ = 0;
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            // A read cut short by a signal is retried. End of input (0) and any other error both
            // count as the end.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffered_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
    }

    int fd_;
    std::string buffered_;
    std::size_t at_ = 0;
};

}  // namespace

int judgeRequests(int in, int out) {
    std::string error;
    // A player that fails to open does not stop the loop: each request is still read in full and
    // answered with the error, so answers stay in step with requests.
    const bool ready = media_sdl::openPlayerWithoutDevice(error);
    // The player and its libraries are in; what a file may take comes on top.
    base::boundMemoryFromNow(theme::kJudgeMemoryBytes);
    base::leaveNoCoreFile();
    Input input(in);
    std::string line;
    std::string bytes;
    // An unreadable line, an oversized request or missing bytes ends the loop with 1; a clean end
    // of input gives 0.
    while (input.line(line)) {
        const std::optional<theme::JudgeRequest> request = theme::parseRequestLine(line);
        // The callers read no file past the largest budget.
        if (!request || request->size > theme::kMusicBudget.fileBytes + theme::kSoundBudget.fileBytes ||
            !input.bytes(request->size, bytes)) {
            return 1;
        }
        theme::PlayerAnswer answer;
        if (ready) {
            // The time bound is set anew for each file, so each file gets kJudgeSecondsPerFile of
            // its own.
            base::boundProcessorTimeFromNow(theme::kJudgeSecondsPerFile);
            answer = media_sdl::loadAsTheGame(request->role, bytes);
        } else {
            answer.error = "the game's player cannot be opened: " + error;
        }
        // Assigning a fresh string releases the file's memory instead of keeping its capacity,
        // before the next request is read.
        bytes = std::string();
        if (!base::writeAll(out, theme::answerLine(answer))) return 1;
    }
    return 0;
}

}  // namespace vnk::mediajudge
