#include "core/game/game_session.h"

#include "base/ascii_case.h"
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

bool isMove(GameKey key) { return key == GameKey::Left || key == GameKey::Right || key == GameKey::SoftDrop; }

// Key names as keyName gives them, compared as the controls compare them.
auto findName(std::vector<std::string>& names, std::string_view name) {
    return std::find_if(names.begin(), names.end(),
                        [&](const std::string& n) { return base::asciiLower(n) == base::asciiLower(name); });
}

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
    summary_ = GameSummary{};
    fallMs_ = clearMs_ = 0;
    resetLock();
    nameAsked_ = naming_ = false;
    releaseAll();
}

void GameSession::newGame() {
    seed_ = seed_ * 1664525u + 1013904223u;
    start();
}

void GameSession::releaseAll() { left_ = right_ = softDrop_ = Held{}; }

void GameSession::setStartLevel(int level) { startLevel_ = std::clamp(level, 1, FallingBlocks::kMaxStartLevel); }

void GameSession::setControls(const Controls& controls) { controls_ = controls; }

bool GameSession::takeControlsChanged() { return std::exchange(controlsChanged_, false); }

void GameSession::setVolumes(int music, int sounds) {
    musicVolume_ = std::clamp(music, 0, kMaxVolume);
    soundVolume_ = std::clamp(sounds, 0, kMaxVolume);
}

std::string GameSession::volumeShown() const {
    if (volumeShownMs_ <= 0) return {};
    const bool music = volumeChanged_ == GameKey::MusicDown || volumeChanged_ == GameKey::MusicUp;
    return (music ? "Music " : "Sounds ") + std::to_string(music ? musicVolume_ : soundVolume_);
}

void GameSession::stepVolume(GameKey key) {
    const int by = key == GameKey::MusicUp || key == GameKey::SoundsUp ? kVolumeStep : -kVolumeStep;
    int& volume = key == GameKey::MusicDown || key == GameKey::MusicUp ? musicVolume_ : soundVolume_;
    volume = std::clamp(volume + by, 0, kMaxVolume);
    volumeChanged_ = key;
    volumeShownMs_ = kVolumeShownMs;
}

bool GameSession::levelShown() const {
    // At game over the next game's level shows once the list stands alone.
    return state_ == State::Ready || (state_ == State::GameOver && !finished_ && !nameAsked_);
}

void GameSession::chooseLevel(GameKey key) {
    if (!levelShown()) return;
    if (key == GameKey::Left) startLevel_ = std::max(1, startLevel_ - 1);
    if (key == GameKey::Right) startLevel_ = std::min(FallingBlocks::kMaxStartLevel, startLevel_ + 1);
}

void GameSession::keyDown(std::string_view keyNameText, bool repeat) {
    const std::string name = keyName(keyNameText);
    const bool isDown = findName(down_, name) != down_.end();
    if (!repeat && !isDown) down_.push_back(name);
    textIgnored_ = findName(ignored_, name) != ignored_.end();
    if (textIgnored_) return;
    if (state_ == State::Controls) {
        if (repeat && !naming_) {
            // Held arrows walk the page; nothing else repeats there.
            if (base::asciiLower(name) != "up" && base::asciiLower(name) != "down") return;
        }
        if (!page_.keyDown(name)) {
            state_ = State::Ready;
            if (!(page_.controls() == controls_)) {
                controls_ = page_.controls();
                controlsChanged_ = true;
            }
        }
        return;
    }
    std::optional<GameKey> key = fixedKeyOf(name);
    if (!key) key = controls_.actionOf(name);
    if (!key) return;
    // Held keys repeat by the session's own timing; while a name is typed,
    // a held Backspace erases on.
    if (repeat && !(naming_ && *key == GameKey::Erase)) return;
    keyDown(*key);
}

void GameSession::keyUp(std::string_view keyNameText) {
    const std::string name = keyName(keyNameText);
    if (const auto it = findName(down_, name); it != down_.end()) down_.erase(it);
    if (const auto it = findName(ignored_, name); it != ignored_.end()) {
        ignored_.erase(it);
        return;  // its press was never taken
    }
    textIgnored_ = false;
    if (state_ == State::Controls) return;
    std::optional<GameKey> key = fixedKeyOf(name);
    if (!key) key = controls_.actionOf(name);
    if (key) keyUp(*key);
}

void GameSession::keyDown(GameKey key) {
    if (key == GameKey::Quit) {
        // A game left after scoring still counts.
        if ((state_ == State::Playing || state_ == State::Paused) && game_->score() > 0 && !finished_) {
            finished_ = FinishedGame{game_->score(), true, game_->lines()};
        }
        quit_ = true;
        return;
    }
    if (naming_) {
        if (key == GameKey::Erase && !name_.empty()) name_.pop_back();
        if (key == GameKey::Confirm) {
            naming_ = nameAsked_ = false;
            name_ = trimmedName(name_);
            enteredName_ = name_;
        }
        return;
    }
    if (state_ == State::Controls) return;
    switch (key) {
    case GameKey::Ghost: ghost_ = !ghost_; return;
    case GameKey::MuteMusic: musicMuted_ = !musicMuted_; return;
    case GameKey::MuteSounds: soundsMuted_ = !soundsMuted_; return;
    case GameKey::MusicDown:
    case GameKey::MusicUp:
    case GameKey::SoundsDown:
    case GameKey::SoundsUp: stepVolume(key); return;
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
        if (key == GameKey::Controls) {
            page_.open(controls_);
            state_ = State::Controls;
        }
        return;
    }
    if (state_ == State::GameOver) {
        // Until the ended game is taken and its name given, nothing starts a
        // new one: an Enter in the same batch as the last drop is not lost on it.
        if (finished_ || nameAsked_) return;
        chooseLevel(key);
        if (key == GameKey::Confirm || (key == GameKey::HardDrop && gameOverMs_ >= kGameOverPauseMs)) newGame();
        return;
    }
    if (state_ != State::Playing) return;
    if (isMove(key)) {
        Held& h = held(key);
        if (h.down) return;  // the front end's own repeats are not ours
        h.down = true;
        h.untilRepeatMs = key == GameKey::SoftDrop ? controls_.softDropIntervalMs : controls_.repeatDelayMs;
        // The newest direction takes over at once, as players expect.
        if (key != GameKey::SoftDrop) sideways_ = key;
    }
    act(key);
}

void GameSession::keyUp(GameKey key) {
    if (!isMove(key)) return;
    held(key) = Held{};
    if (key != sideways_) return;
    // The older direction, still held, moves again as if pressed anew.
    const GameKey other = key == GameKey::Left ? GameKey::Right : GameKey::Left;
    Held& h = held(other);
    if (!h.down) return;
    sideways_ = other;
    h.untilRepeatMs = controls_.repeatDelayMs;
    if (state_ == State::Playing) act(other);
}

void GameSession::focusLost() {
    if (state_ == State::Playing) state_ = State::Paused;
    releaseAll();
    // No key-up comes for keys released while another window had the keyboard.
    down_.clear();
}

void GameSession::act(GameKey key) {
    FallingBlocks& game = *game_;
    if (!game.pieceActive()) return;  // rows are being cleared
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
    case GameKey::HardDrop:
        game.dropToFloor();
        settle(game.lockPiece());
        break;
    case GameKey::Hold:
        if (controls_.hold && game.hold()) {
            fallMs_ = 0;
            resetLock();
        }
        break;
    default: break;
    }
}

void GameSession::resetLock() {
    lockMs_ = lockResets_ = 0;
    touchedDown_ = false;
    lowestRow_ = game_->pieceBottom();
}

void GameSession::afterMove(bool moved) {
    // A slide or turn once the piece has rested buys time, but only so often
    // at each row, lifted off the ground by a turn or not.
    if (!moved || !touchedDown_) return;
    // One past the limit marks a move that no longer buys time.
    if (lockResets_ < kMaxLockResets) lockMs_ = 0;
    lockResets_ = std::min(lockResets_ + 1, kMaxLockResets + 1);
}

void GameSession::afterFall() {
    // Only a row never reached before gives the piece its renewals back, so a
    // piece lifted by its turns cannot stall the game.
    if (game_->pieceBottom() <= lowestRow_) return;
    resetLock();
}

void GameSession::settle(const LockResult& result) {
    fallMs_ = 0;
    const auto sound = [this](GameSound s) {
        if (!soundsMuted_) sounds_.push_back(s);
    };
    sound(result.rows == 4 ? GameSound::FourLines : result.rows > 0 ? GameSound::Lines : GameSound::PlaceBlock);
    if (result.levelUp) sound(GameSound::ChangeLevel);
    ++summary_.pieces;
    if (result.rows > 0) ++summary_.linesAtOnce[static_cast<std::size_t>(result.rows - 1)];
    if (!game_->clearingRows().empty()) {
        clearMs_ = kClearFlashMs;
        return;
    }
    resetLock();
    if (result.gameOver) endGame();
}

void GameSession::endGame() {
    if (!soundsMuted_) sounds_.push_back(GameSound::GameOver);
    state_ = State::GameOver;
    gameOverMs_ = 0;
    summary_.playMs = playMs_;
    // Taken now: whatever else comes in the same batch of events.
    finished_ = FinishedGame{game_->score(), false, game_->lines()};
    releaseAll();
}

void GameSession::advance(int ms) {
    ms = std::min(ms, kMaxStepMs);
    if (ms <= 0) return;
    clockMs_ += ms;
    volumeShownMs_ = std::max(0, volumeShownMs_ - ms);
    if (state_ == State::GameOver) {
        gameOverMs_ = std::min(gameOverMs_ + ms, kGameOverPauseMs);
        if (nameAsked_ && !naming_ && gameOverMs_ >= kGameOverPauseMs) {
            naming_ = true;
            ignored_ = down_;
        }
    }
    if (state_ != State::Playing) return;
    playMs_ = std::min(playMs_ + ms, kMaxPlayMs);
    summary_.playMs = playMs_;
    FallingBlocks& game = *game_;
    if (clearMs_ > 0) {
        // The rows flash while everything else stands, held keys' timers too.
        clearMs_ -= ms;
        if (clearMs_ > 0) return;
        clearMs_ = 0;
        game.clearRows();
        resetLock();
        if (game.over()) endGame();
        return;
    }
    for (GameKey key : {sideways_, GameKey::SoftDrop}) {
        Held& h = held(key);
        if (!h.down) continue;
        h.untilRepeatMs -= ms;
        const int interval = key == GameKey::SoftDrop ? controls_.softDropIntervalMs : controls_.repeatIntervalMs;
        while (h.down && h.untilRepeatMs <= 0 && state_ == State::Playing && game.pieceActive()) {
            act(key);
            h.untilRepeatMs += interval;
        }
    }
    if (state_ != State::Playing || !game.pieceActive()) return;

    if (!game.landed()) {
        // A piece that can fall past its lowest row falls as ever; one only
        // lifted by a turn keeps its lock delay running in the air.
        int floor = 0;
        game.forEachGhostCell([&floor](int, int row) { floor = std::max(floor, row); });
        if (floor > lowestRow_) touchedDown_ = false;
        fallMs_ += ms;
        const int gravity = gravityMs(game.level());
        while (fallMs_ >= gravity && game.moveDown()) {
            fallMs_ -= gravity;
            afterFall();
        }
        if (!touchedDown_) {
            if (game.landed()) fallMs_ = 0;
            return;  // the lock delay starts with the next frame
        }
    }
    touchedDown_ = true;
    lockMs_ += ms;
    // With its renewals spent, a piece back on the ground locks at once; one
    // in the air goes down to it.
    if (lockMs_ >= kLockDelayMs || lockResets_ > kMaxLockResets) {
        if (!game.landed() && lockMs_ < kLockDelayMs) return;
        game.dropToFloor();
        settle(game.lockPiece());
    }
}

std::optional<GameSession::FinishedGame> GameSession::takeFinishedGame() { return std::exchange(finished_, std::nullopt); }

std::vector<GameSound> GameSession::takeSounds() { return std::exchange(sounds_, {}); }

void GameSession::askName(std::string name) {
    name_.clear();
    for (char c : name) {
        if (isNameCharacter(c) && name_.size() < kMaxNameLength) name_.push_back(c);
    }
    nameAsked_ = true;
    naming_ = false;
}

void GameSession::typeText(std::string_view text) {
    if (!naming_ || std::exchange(textIgnored_, false)) return;
    for (char c : text) {
        if (isNameCharacter(c) && name_.size() < kMaxNameLength) name_.push_back(c);
    }
}

std::optional<std::string> GameSession::takeEnteredName() { return std::exchange(enteredName_, std::nullopt); }

}  // namespace vnk::game
