#pragma once

#include "core/game/game_session.h"
#include "core/game/game_settings.h"
#include "core/game/high_scores.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::kludro {

// The game without a screen or a sound device: a session on the loaded theme,
// its finished games recorded in the score file, and each frame composed into
// the frame buffer by the preview's composition. The front end feeds it keys
// and time, shows the frame and plays the sounds.
class GameLoop {
public:
    // `scoresFile` empty: scores are kept for this run only. The session's
    // volumes start at the theme's.
    GameLoop(scene::ThemeScreen& objects, std::string themeName, std::uint32_t seed, std::string scoresFile);

    // The game's own settings: the starting level, the last name typed and
    // the controls come from `path`, and are kept there when they change.
    // `knownKey` tells the key names the front end knows; a line on
    // standard error says why the file's controls were not taken.
    void useSettingsFile(std::string path, const std::function<bool(std::string_view)>& knownKey = nullptr);

    game::GameSession& session() { return session_; }
    const game::GameSession& session() const { return session_; }
    // Records a game that has just ended, keeps changed settings, then composes the frame.
    void compose();
    // Before the program ends: a game left after scoring, or a score whose
    // name was being typed, is recorded.
    void leave();
    const std::vector<game::ScoreEntry>& bestScores() const { return best_; }
    // False after a game over whose scores could not be kept.
    bool scoresSaved() const { return !notSaved_; }

private:
    void finishGame(const game::GameSession::FinishedGame& finished);
    void record(const std::string& name);
    void saveSettings();

    scene::ThemeScreen& objects_;
    std::string themeName_;
    std::string scoresFile_;
    game::GameSession session_;
    game::HighScores scores_;  // this run's view of the file
    std::vector<game::ScoreEntry> best_;
    std::optional<game::ScoreEntry> pending_;  // a listed score waiting for its name
    std::optional<std::size_t> marked_;
    bool notSaved_ = false;
    std::string settingsFile_;
    game::GameSettings settings_;
};

}  // namespace vnk::kludro
