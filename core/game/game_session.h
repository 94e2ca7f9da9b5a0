#pragma once

#include "core/game/falling_blocks.h"
#include "core/game/game_events.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::game {

// One sitting at the game, driven by keys and the passing of time in
// milliseconds: the choice of the starting level, gravity by level, held keys
// that repeat after a delay, a lock delay that lets a landed piece still
// slide, pause (by key or lost focus), play time without the pauses, game
// over with a name typed for a listed score, and a new game. It reports the
// sounds its events call for; the front end plays them.
class GameSession {
public:
    // Ready: before the first game, the starting level is chosen.
    enum class State { Ready, Playing, Paused, GameOver };

    static constexpr int kRepeatDelayMs = 170;
    static constexpr int kRepeatIntervalMs = 50;
    static constexpr int kSoftDropIntervalMs = 40;
    static constexpr int kLockDelayMs = 500;
    // Renewals of the lock delay at each lowest row a piece reaches.
    static constexpr int kMaxLockResets = 15;
    // Space starts a new game only this long after game over, so a drop
    // pressed as the game ends does not skip the scores.
    static constexpr int kGameOverPauseMs = 1000;
    // The longest step `advance` takes at once: a stall (a dragged window)
    // must not drop a piece many rows.
    static constexpr int kMaxStepMs = 100;
    // The Time box shows at most 99:59:59.
    static constexpr std::int64_t kMaxPlayMs = (99 * 3600 + 59 * 60 + 59) * std::int64_t{1000};

    // A game that has ended: at game over, or left with Esc after scoring.
    struct FinishedGame {
        std::int64_t score = 0;
        bool left = false;  // left with Esc: no name is asked
    };

    GameSession(const theme::PieceShapeSet& shapes, std::uint32_t seed, int startLevel = 1);

    void keyDown(GameKey key);
    void keyUp(GameKey key);
    void focusLost();
    void advance(int ms);

    // Starts a game at once at the chosen level, as Enter at the start does.
    void start();

    State state() const { return state_; }
    const FallingBlocks& game() const { return *game_; }
    FallingBlocks& game() { return *game_; }
    const theme::PieceShapeSet& shapes() const { return shapes_; }
    std::int64_t playMs() const { return playMs_; }
    bool ghostShown() const { return ghost_; }
    bool musicMuted() const { return musicMuted_; }
    bool quitRequested() const { return quit_; }
    // The level the next game starts at, 1 to 15.
    int startLevel() const { return startLevel_; }
    void setStartLevel(int level);
    // Once after each game that ended, with its score as it ended.
    std::optional<FinishedGame> takeFinishedGame();
    // The sounds called for since the last call, in order; none while muted.
    std::vector<GameSound> takeSounds();

    // At game over: a name is typed, starting from `name`, until Enter.
    void askName(std::string name);
    bool namingActive() const { return naming_; }
    const std::string& name() const { return name_; }
    // Typed text: letters, digits, space and hyphen are kept, up to 10.
    void typeText(std::string_view text);
    // Once after Enter ended the typing, the name as kept.
    std::optional<std::string> takeEnteredName();

    // Time a piece takes to fall one row at `level`.
    static int gravityMs(int level);

private:
    struct Held {
        bool down = false;
        int untilRepeatMs = 0;
    };
    void newGame();
    void act(GameKey key);
    void afterMove(bool moved);
    void afterFall();
    void settle(const LockResult& result);
    void releaseAll();
    void chooseLevel(GameKey key);
    Held& held(GameKey key);

    const theme::PieceShapeSet& shapes_;
    std::uint32_t seed_;
    std::unique_ptr<FallingBlocks> game_;
    State state_ = State::Ready;
    int startLevel_ = 1;
    Held left_, right_, softDrop_;
    // The newest held of Left and Right moves the piece.
    GameKey sideways_ = GameKey::Left;
    int fallMs_ = 0;
    int lockMs_ = 0;
    int lockResets_ = 0;
    int lowestRow_ = 0;
    std::int64_t playMs_ = 0;
    int gameOverMs_ = 0;
    bool ghost_ = true;
    bool musicMuted_ = false;
    bool soundsMuted_ = false;
    bool quit_ = false;
    std::optional<FinishedGame> finished_;
    bool naming_ = false;
    std::string name_;
    std::optional<std::string> enteredName_;
    std::vector<GameSound> sounds_;
};

}  // namespace vnk::game
