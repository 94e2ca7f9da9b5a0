#pragma once

#include "core/game/falling_blocks.h"
#include "core/game/game_events.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vnk::kludro {

// One sitting at the game, driven by keys and the passing of time in
// milliseconds: gravity by level, held keys that repeat after a delay, a lock
// delay that lets a landed piece still slide, pause (by key or lost focus),
// play time without the pauses, game over and a new game. It reports the
// sounds its events call for; the front end plays them.
class GameSession {
public:
    enum class State { Playing, Paused, GameOver };

    static constexpr int kRepeatDelayMs = 170;
    static constexpr int kRepeatIntervalMs = 50;
    static constexpr int kSoftDropIntervalMs = 40;
    static constexpr int kLockDelayMs = 500;
    static constexpr int kMaxLockResets = 15;
    // Space starts a new game only this long after game over, so a drop
    // pressed as the game ends does not skip the scores.
    static constexpr int kGameOverPauseMs = 1000;

    GameSession(const editor::PieceShapeSet& shapes, std::uint32_t seed);

    void keyDown(GameKey key);
    void keyUp(GameKey key);
    void focusLost();
    void advance(int ms);

    State state() const { return state_; }
    const FallingBlocks& game() const { return *game_; }
    FallingBlocks& game() { return *game_; }
    const editor::PieceShapeSet& shapes() const { return shapes_; }
    std::int64_t playMs() const { return playMs_; }
    bool ghostShown() const { return ghost_; }
    bool musicMuted() const { return musicMuted_; }
    bool quitRequested() const { return quit_; }
    // True once after each game over, so the score is recorded once.
    bool takeFinishedGame();
    // The sounds called for since the last call, in order; none while muted.
    std::vector<GameSound> takeSounds();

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
    void settle(const LockResult& result);
    void releaseAll();
    Held& held(GameKey key);

    const editor::PieceShapeSet& shapes_;
    std::uint32_t seed_;
    std::unique_ptr<FallingBlocks> game_;
    State state_ = State::Playing;
    Held left_, right_, softDrop_;
    int fallMs_ = 0;
    int lockMs_ = 0;
    int lockResets_ = 0;
    std::int64_t playMs_ = 0;
    int gameOverMs_ = 0;
    bool ghost_ = true;
    bool musicMuted_ = false;
    bool soundsMuted_ = false;
    bool quit_ = false;
    bool finished_ = false;
    std::vector<GameSound> sounds_;
};

}  // namespace vnk::kludro
