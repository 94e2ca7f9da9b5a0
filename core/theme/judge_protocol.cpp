/*
 * Writes and reads the judge's one-line request and answer messages. requestLine and answerLine
 * build lines that end in a line break; parseRequestLine and parseAnswerLine take a line without
 * it and give nothing for a line in none of the forms. Parsing consumes a string_view from the
 * front with takeWord and readNumber, and where a form ends in numbers the view must then be
 * empty.
 */
#include "core/theme/judge_protocol.h"

#include <charconv>
#include <cstdint>

namespace vnk::theme {

namespace {

// Consumes the leading digits into value and fails, consuming nothing, when there are no digits or
// the number is too large for the type.
template <typename Number>
bool readNumber(std::string_view& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool takeWord(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

// One line, and short: the player's messages may hold anything.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    // Cut to half the line limit, 512 characters, so a prefix word and the text stay within
    // kJudgeLineLimit.
    if (text.size() > kJudgeLineLimit / 2) text.resize(kJudgeLineLimit / 2);
    return text;
}

}  // namespace

std::string requestLine(MediaRole role, std::size_t size) {
    return (role == MediaRole::Music ? "music " : "sound ") + std::to_string(size) + "\n";
}

std::optional<JudgeRequest> parseRequestLine(std::string_view line) {
    JudgeRequest request;
    if (takeWord(line, "music ")) {
        request.role = MediaRole::Music;
    } else if (!takeWord(line, "sound ")) {
        return std::nullopt;
    }
    // "music 4096" gives Music and 4096; a trailing blank, a second number or a missing size gives
    // nothing.
    if (!readNumber(line, request.size) || !line.empty()) return std::nullopt;
    return request;
}

std::string answerLine(const PlayerAnswer& answer) {
    switch (answer.outcome) {
    case PlayerAnswer::Outcome::Plays:
        return "plays " + (answer.musicType.empty() ? std::string("-") : oneLine(answer.musicType)) + " " +
               std::to_string(answer.heldBytes) + " " + std::to_string(answer.milliseconds) + "\n";
    case PlayerAnswer::Outcome::Refuses: return "refuses " + oneLine(answer.error) + "\n";
    case PlayerAnswer::Outcome::OverBudget:
        return "over " + std::to_string(answer.heldBytes) + " " + std::to_string(answer.milliseconds) + "\n";
    // NoAnswer, and any value outside the enum, ends in the none line below.
    case PlayerAnswer::Outcome::NoAnswer: break;
    }
    return "none " + oneLine(answer.error) + "\n";
}

std::optional<PlayerAnswer> parseAnswerLine(std::string_view line) {
    PlayerAnswer answer;
    const auto figures = [&] {
        return readNumber(line, answer.heldBytes) && takeWord(line, " ") && readNumber(line, answer.milliseconds) &&
               line.empty();
    };
    if (takeWord(line, "plays ")) {
        const std::size_t blank = line.find(' ');
        // A blank at position 0 would mean an empty type, which answerLine never writes since it
        // sends "-" instead.
        if (blank == std::string_view::npos || blank == 0) return std::nullopt;
        answer.outcome = PlayerAnswer::Outcome::Plays;
        if (line.substr(0, blank) != "-") answer.musicType = std::string(line.substr(0, blank));
        line.remove_prefix(blank + 1);
        if (!figures()) return std::nullopt;
    } else if (takeWord(line, "over ")) {
        answer.outcome = PlayerAnswer::Outcome::OverBudget;
        if (!figures()) return std::nullopt;
    } else if (takeWord(line, "refuses ")) {
        answer.outcome = PlayerAnswer::Outcome::Refuses;
        answer.error = std::string(line);
    } else if (takeWord(line, "none ")) {
        answer.outcome = PlayerAnswer::Outcome::NoAnswer;
        answer.error = std::string(line);
    } else {
        return std::nullopt;
    }
    return answer;
}

}  // namespace vnk::theme
