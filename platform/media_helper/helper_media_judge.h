#pragma once

#include "core/theme/media_budget.h"
#include "core/theme/media_judge.h"

#include <string>
#include <vector>

namespace vnk::media_helper {

// The game's player asked through the kit's judge program (mediajudge),
// started for each verdict with posix_spawn, never a fork of the caller: a
// program with threads (the editor, the launcher) stays safe, and what the
// player does with a hostile file happens in a process of its own. All the
// files go to one run over a pipe; a run that dies or outlasts its time on a
// file answers NoAnswer for that file, saying so, and the files after it go
// to a fresh run. The judge dies with the caller. Any thread may ask.
class HelperMediaJudge : public theme::MediaJudge {
public:
    // The environment the judge gets is this process's as it is now: build
    // it before other threads start, as environment changes are not safe to
    // read while another thread makes them.
    explicit HelperMediaJudge(std::string program, int secondsPerFile = theme::kJudgeSecondsPerFile);

    std::vector<theme::PlayerAnswer> load(const std::vector<theme::MediaFile>& files) override;

    // The judge program laid out beside this program's own file.
    static std::string besideThisProgram();

    const std::string& program() const { return program_; }

private:
    std::string program_;
    int secondsPerFile_;
    std::vector<std::string> environment_;
    std::vector<char*> environmentPointers_;
};

}  // namespace vnk::media_helper
