#pragma once

#include "core/game/game_session.h"
#include "core/game/high_scores.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vnk::editor {
struct ThemeScreen;
}

namespace vnk::kludro {

// The game without a screen or a sound device: a session on the loaded theme,
// its finished games recorded in the score file, and each frame composed into
// the frame buffer by the preview's composition. The front end feeds it keys
// and time, shows the frame and plays the sounds.
class GameLoop {
public:
    // `scoresFile` empty: scores are kept for this run only.
    GameLoop(editor::ThemeScreen& objects, std::string themeName, std::uint32_t seed, std::string scoresFile);

    GameSession& session() { return session_; }
    const GameSession& session() const { return session_; }
    // Records a game that has just ended, then composes the frame.
    void compose();
    const std::vector<int>& bestScores() const { return best_; }

private:
    editor::ThemeScreen& objects_;
    std::string themeName_;
    std::string scoresFile_;
    GameSession session_;
    HighScores scores_;
    std::vector<int> best_;
};

}  // namespace vnk::kludro
