#include "core/game/game_session.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vnk::kludro {

GameSession::GameSession(const editor::PieceShapeSet& shapes, std::uint32_t seed) : shapes_(shapes), seed_(seed) {
    game_ = std::make_unique<FallingBlocks>(shapes_, seed_);
}

int GameSession::gravityMs(int level) {
    // The curve players know from today's games: a second a row at level 1,
    // a blink by level 15.
    const double seconds = std::pow(std::max(0.0, 0.8 - (level - 1) * 0.007), level - 1);
    return std::max(16, static_cast<int>(seconds * 1000.0));
}

GameSession::Held& GameSession::held(GameKey key) {
    return key == GameKey::Left ? left_ : key == GameKey::Right ? right_ : softDrop_;
}

void GameSession::newGame() {
    seed_ = seed_ * 1664525u + 1013904223u;
    game_ = std::make_unique<FallingBlocks>(shapes_, seed_);
    state_ = State::Playing;
    playMs_ = 0;
    fallMs_ = lockMs_ = lockResets_ = 0;
    releaseAll();
}

void GameSession::releaseAll() { left_ = right_ = softDrop_ = Held{}; }

void GameSession::keyDown(GameKey key) {
    switch (key) {
    case GameKey::Quit: quit_ = true; return;
    case GameKey::Ghost: ghost_ = !ghost_; return;
    case GameKey::MuteMusic: musicMuted_ = !musicMuted_; return;
    case GameKey::MuteSounds: soundsMuted_ = !soundsMuted_; return;
    case GameKey::Pause:
        if (state_ == State::Playing) {
            state_ = State::Paused;
            releaseAll();
        } else if (state_ == State::Paused) {
            state_ = State::Playing;
        }
        return;
    default: break;
    }
    if (state_ == State::GameOver) {
        if (key == GameKey::Confirm || (key == GameKey::HardDrop && gameOverMs_ >= kGameOverPauseMs)) newGame();
        return;
    }
    if (state_ != State::Playing) return;
    if (key == GameKey::Left || key == GameKey::Right || key == GameKey::SoftDrop) {
        Held& h = held(key);
        if (h.down) return;  // the front end's own repeats are not ours
        h.down = true;
        h.untilRepeatMs = key == GameKey::SoftDrop ? kSoftDropIntervalMs : kRepeatDelayMs;
        // The opposite direction takes over at once, as players expect.
        if (key == GameKey::Left) right_ = Held{};
        if (key == GameKey::Right) left_ = Held{};
    }
    act(key);
}

void GameSession::keyUp(GameKey key) {
    if (key == GameKey::Left || key == GameKey::Right || key == GameKey::SoftDrop) held(key) = Held{};
}

void GameSession::focusLost() {
    if (state_ == State::Playing) state_ = State::Paused;
    releaseAll();
}

void GameSession::act(GameKey key) {
    FallingBlocks& game = *game_;
    switch (key) {
    case GameKey::Left: afterMove(game.moveLeft()); break;
    case GameKey::Right: afterMove(game.moveRight()); break;
    case GameKey::Rotate: afterMove(game.rotate()); break;
    case GameKey::SoftDrop:
        if (game.moveDown()) {
            fallMs_ = 0;
            lockMs_ = lockResets_ = 0;
        }
        break;
    case GameKey::HardDrop: settle(game.hardDrop()); break;
    default: break;
    }
}

void GameSession::afterMove(bool moved) {
    // A slide or turn on the ground buys time, but only so often.
    if (moved && lockMs_ > 0 && lockResets_ < kMaxLockResets) {
        lockMs_ = 0;
        ++lockResets_;
    }
}

void GameSession::settle(const LockResult& result) {
    fallMs_ = lockMs_ = lockResets_ = 0;
    const auto sound = [this](GameSound s) {
        if (!soundsMuted_) sounds_.push_back(s);
    };
    sound(result.rows == 4 ? GameSound::FourLines : result.rows > 0 ? GameSound::Lines : GameSound::PlaceBlock);
    if (result.levelUp) sound(GameSound::ChangeLevel);
    if (result.gameOver) {
        sound(GameSound::GameOver);
        state_ = State::GameOver;
        gameOverMs_ = 0;
        finished_ = true;
        releaseAll();
    }
}

void GameSession::advance(int ms) {
    if (ms <= 0) return;
    if (state_ == State::GameOver) gameOverMs_ = std::min(gameOverMs_ + ms, kGameOverPauseMs);
    if (state_ != State::Playing) return;
    playMs_ += ms;
    for (GameKey key : {GameKey::Left, GameKey::Right, GameKey::SoftDrop}) {
        Held& h = held(key);
        if (!h.down) continue;
        h.untilRepeatMs -= ms;
        const int interval = key == GameKey::SoftDrop ? kSoftDropIntervalMs : kRepeatIntervalMs;
        while (h.down && h.untilRepeatMs <= 0 && state_ == State::Playing) {
            act(key);
            h.untilRepeatMs += interval;
        }
    }
    if (state_ != State::Playing) return;

    FallingBlocks& game = *game_;
    if (!game.landed()) {
        fallMs_ += ms;
        const int gravity = gravityMs(game.level());
        while (fallMs_ >= gravity && game.moveDown()) {
            fallMs_ -= gravity;
            lockMs_ = lockResets_ = 0;
        }
        if (!game.landed()) return;
        fallMs_ = 0;
        return;  // the lock delay starts with the next frame
    }
    lockMs_ += ms;
    if (lockMs_ >= kLockDelayMs) settle(game.lock());
}

bool GameSession::takeFinishedGame() { return std::exchange(finished_, false); }

std::vector<GameSound> GameSession::takeSounds() { return std::exchange(sounds_, {}); }

}  // namespace vnk::kludro
