#include "core/game/game_session.h"

#include "core/game/player_name.h"

#include <algorithm>
#include <utility>

namespace vnk::game {

namespace {

// Milliseconds a row at levels 1 to 20, from the curve players know from
// today's games ((0.8 - (level - 1) * 0.007) ^ (level - 1) seconds), written
// out so that every machine plays the same; no faster than a frame.
constexpr int kGravityMs[] = {1000, 793, 617, 472, 355, 262, 189, 134, 93, 64,
                              42,   28,  18,  16,  16,  16,  16,  16,  16, 16};

}  // namespace

GameSession::GameSession(const theme::PieceShapeSet& shapes, std::uint32_t seed, int startLevel)
    : shapes_(shapes), seed_(seed), startLevel_(std::clamp(startLevel, 1, FallingBlocks::kMaxStartLevel)) {
    game_ = std::make_unique<FallingBlocks>(shapes_, seed_, startLevel_);
}

int GameSession::gravityMs(int level) {
    const int last = static_cast<int>(std::size(kGravityMs));
    return kGravityMs[std::clamp(level, 1, last) - 1];
}

GameSession::Held& GameSession::held(GameKey key) {
    return key == GameKey::Left ? left_ : key == GameKey::Right ? right_ : softDrop_;
}

void GameSession::start() {
    game_ = std::make_unique<FallingBlocks>(shapes_, seed_, startLevel_);
    state_ = State::Playing;
    playMs_ = 0;
    fallMs_ = lockMs_ = lockResets_ = 0;
    lowestRow_ = game_->pieceBottom();
    naming_ = false;
    releaseAll();
}

void GameSession::newGame() {
    seed_ = seed_ * 1664525u + 1013904223u;
    start();
}

void GameSession::releaseAll() { left_ = right_ = softDrop_ = Held{}; }

void GameSession::setStartLevel(int level) { startLevel_ = std::clamp(level, 1, FallingBlocks::kMaxStartLevel); }

void GameSession::chooseLevel(GameKey key) {
    if (key == GameKey::Left) startLevel_ = std::max(1, startLevel_ - 1);
    if (key == GameKey::Right) startLevel_ = std::min(FallingBlocks::kMaxStartLevel, startLevel_ + 1);
}

void GameSession::keyDown(GameKey key) {
    if (key == GameKey::Quit) {
        // A game left after scoring still counts.
        if ((state_ == State::Playing || state_ == State::Paused) && game_->score() > 0 && !finished_) {
            finished_ = FinishedGame{game_->score(), true};
        }
        quit_ = true;
        return;
    }
    if (naming_) {
        if (key == GameKey::Erase && !name_.empty()) name_.pop_back();
        if (key == GameKey::Confirm) {
            naming_ = false;
            enteredName_ = name_;
        }
        return;
    }
    switch (key) {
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
    if (state_ == State::Ready) {
        chooseLevel(key);
        if (key == GameKey::Confirm || key == GameKey::HardDrop) start();
        return;
    }
    if (state_ == State::GameOver) {
        // Until the ended game is taken (and its name asked), nothing starts
        // a new one: an Enter in the same batch as the last drop is not lost on it.
        if (finished_) return;
        chooseLevel(key);
        if (key == GameKey::Confirm || (key == GameKey::HardDrop && gameOverMs_ >= kGameOverPauseMs)) newGame();
        return;
    }
    if (state_ != State::Playing) return;
    if (key == GameKey::Left || key == GameKey::Right || key == GameKey::SoftDrop) {
        Held& h = held(key);
        if (h.down) return;  // the front end's own repeats are not ours
        h.down = true;
        h.untilRepeatMs = key == GameKey::SoftDrop ? kSoftDropIntervalMs : kRepeatDelayMs;
        // The newest direction takes over at once, as players expect.
        if (key != GameKey::SoftDrop) sideways_ = key;
    }
    act(key);
}

void GameSession::keyUp(GameKey key) {
    if (key != GameKey::Left && key != GameKey::Right && key != GameKey::SoftDrop) return;
    held(key) = Held{};
    if (key != sideways_) return;
    // The older direction, still held, moves again as if pressed anew.
    const GameKey other = key == GameKey::Left ? GameKey::Right : GameKey::Left;
    Held& h = held(other);
    if (!h.down) return;
    sideways_ = other;
    h.untilRepeatMs = kRepeatDelayMs;
    if (state_ == State::Playing) act(other);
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
    case GameKey::Rotate: afterMove(game.rotate(true)); break;
    case GameKey::RotateCounter: afterMove(game.rotate(false)); break;
    case GameKey::SoftDrop:
        if (game.moveDown()) {
            fallMs_ = 0;
            afterFall();
        }
        break;
    case GameKey::HardDrop: settle(game.hardDrop()); break;
    default: break;
    }
}

void GameSession::afterMove(bool moved) {
    // A slide or turn on the ground buys time, but only so often at each row.
    if (!moved || lockMs_ == 0) return;
    // One past the limit marks a move that no longer buys time.
    if (lockResets_ < kMaxLockResets) lockMs_ = 0;
    lockResets_ = std::min(lockResets_ + 1, kMaxLockResets + 1);
}

void GameSession::afterFall() {
    // Only a row never reached before gives the piece its renewals back, so a
    // piece lifted by its turns cannot stall the game.
    if (game_->pieceBottom() <= lowestRow_) return;
    lowestRow_ = game_->pieceBottom();
    lockMs_ = lockResets_ = 0;
}

void GameSession::settle(const LockResult& result) {
    fallMs_ = lockMs_ = lockResets_ = 0;
    lowestRow_ = game_->pieceBottom();
    const auto sound = [this](GameSound s) {
        if (!soundsMuted_) sounds_.push_back(s);
    };
    sound(result.rows == 4 ? GameSound::FourLines : result.rows > 0 ? GameSound::Lines : GameSound::PlaceBlock);
    if (result.levelUp) sound(GameSound::ChangeLevel);
    if (result.gameOver) {
        sound(GameSound::GameOver);
        state_ = State::GameOver;
        gameOverMs_ = 0;
        // Taken now: whatever else comes in the same batch of events.
        finished_ = FinishedGame{game_->score(), false};
        releaseAll();
    }
}

void GameSession::advance(int ms) {
    ms = std::min(ms, kMaxStepMs);
    if (ms <= 0) return;
    if (state_ == State::GameOver) gameOverMs_ = std::min(gameOverMs_ + ms, kGameOverPauseMs);
    if (state_ != State::Playing) return;
    playMs_ = std::min(playMs_ + ms, kMaxPlayMs);
    for (GameKey key : {sideways_, GameKey::SoftDrop}) {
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
            afterFall();
        }
        if (!game.landed()) return;
        fallMs_ = 0;
        return;  // the lock delay starts with the next frame
    }
    lockMs_ += ms;
    // With its renewals spent, a piece back on the ground locks at once.
    if (lockMs_ >= kLockDelayMs || lockResets_ > kMaxLockResets) settle(game.lock());
}

std::optional<GameSession::FinishedGame> GameSession::takeFinishedGame() { return std::exchange(finished_, std::nullopt); }

std::vector<GameSound> GameSession::takeSounds() { return std::exchange(sounds_, {}); }

void GameSession::askName(std::string name) {
    name_.clear();
    naming_ = true;
    typeText(name);
}

void GameSession::typeText(std::string_view text) {
    if (!naming_) return;
    for (char c : text) {
        if (isNameCharacter(c) && name_.size() < kMaxNameLength) name_.push_back(c);
    }
}

std::optional<std::string> GameSession::takeEnteredName() { return std::exchange(enteredName_, std::nullopt); }

}  // namespace vnk::game
