#pragma once

#include "core/game/controls.h"
#include "core/game/controls_page.h"
#include "core/game/falling_blocks.h"
#include "core/game/game_events.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::game {

// What a game came to, for the summary at its end.
struct GameSummary {
    int pieces = 0;                     // pieces placed
    std::array<int, 4> linesAtOnce{};   // clears of one, two, three and four rows
    std::int64_t playMs = 0;
    int lines() const { return linesAtOnce[0] + 2 * linesAtOnce[1] + 3 * linesAtOnce[2] + 4 * linesAtOnce[3]; }
    // Hundredths of pieces placed a second of play.
    std::int64_t piecesPerSecondHundredths() const { return playMs > 0 ? pieces * std::int64_t{100000} / playMs : 0; }
};

// One sitting at the game, driven by keys and the passing of time in
// milliseconds: the choice of the starting level, gravity by level, held keys
// that repeat after a delay, a lock delay that lets a landed piece still
// slide, a hold, cleared rows shown a moment before they go, pause (by key or
// lost focus), play time without the pauses, game over with a name typed for
// a listed score, and a new game. Keys come by name and are mapped by the
// player's controls, or as actions from a controller. It reports the sounds
// its events call for; the front end plays them.
class GameSession {
public:
    // Ready: before the first game, the starting level is chosen.
    enum class State { Ready, Controls, Playing, Paused, GameOver };

    static constexpr int kLockDelayMs = 500;
    // Renewals of the lock delay at each lowest row a piece reaches.
    static constexpr int kMaxLockResets = 15;
    // Space starts a new game only this long after game over, so a drop
    // pressed as the game ends does not skip the scores; the name box opens
    // after it too, so keys of the last moments of play are never typed.
    static constexpr int kGameOverPauseMs = 1000;
    // Cleared rows flash this long before they go, the game standing meanwhile.
    static constexpr int kClearFlashMs = 200;
    // A volume step, on the theme's scale of 0 to 64, and how long it shows.
    static constexpr int kVolumeStep = 8;
    static constexpr int kMaxVolume = 64;
    static constexpr int kVolumeShownMs = 1500;
    // The longest step `advance` takes at once: a stall (a dragged window)
    // must not drop a piece many rows.
    static constexpr int kMaxStepMs = 100;
    // The Time box shows at most 99:59:59.
    static constexpr std::int64_t kMaxPlayMs = (99 * 3600 + 59 * 60 + 59) * std::int64_t{1000};

    // A game that has ended: at game over, or left with Esc after scoring.
    struct FinishedGame {
        std::int64_t score = 0;
        bool left = false;  // left with Esc: no name is asked
        int lines = 0;
    };

    GameSession(const theme::PieceShapeSet& shapes, std::uint32_t seed, int startLevel = 1);

    // A key by its name (keyName): the controls say which action it is.
    // `repeat`: the device's own repeat of a held key, which only typing uses.
    void keyDown(std::string_view keyName, bool repeat = false);
    void keyUp(std::string_view keyName);
    // An action, as a controller or a test gives it.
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
    const GameSummary& summary() const { return summary_; }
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
    // Time since the session began, pauses included, for what moves on screen at rest.
    std::int64_t clockMs() const { return clockMs_; }
    // While cleared rows flash: how long they still stand.
    int clearFlashMs() const { return clearMs_; }

    const Controls& controls() const { return controls_; }
    void setControls(const Controls& controls);
    // Once after the Controls page was left with other controls than it opened with.
    bool takeControlsChanged();
    const ControlsPage& controlsPage() const { return page_; }

    // Music and sounds on the theme's scale, 0 to 64, for this run only.
    void setVolumes(int music, int sounds);
    int musicVolume() const { return musicVolume_; }
    int soundVolume() const { return soundVolume_; }
    // The volume changed last, while it is shown: "Music 48".
    std::string volumeShown() const;

    // At game over: a name is asked, starting from `name`; the box opens a
    // moment after the end, and a key held then types nothing until released.
    void askName(std::string name);
    bool namingActive() const { return naming_; }
    // Asked, but the box is not open yet.
    bool namePending() const { return nameAsked_ && !naming_; }
    const std::string& name() const { return name_; }
    // Typed text: letters, digits, space and hyphen are kept, up to 10; what
    // a key held since before the box opened types is not.
    void typeText(std::string_view text);
    // Once after Enter ended the typing, the name as kept, spaces at its ends trimmed.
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
    void resetLock();
    void settle(const LockResult& result);
    void endGame();
    void releaseAll();
    void chooseLevel(GameKey key);
    void stepVolume(GameKey key);
    bool levelShown() const;
    Held& held(GameKey key);

    const theme::PieceShapeSet& shapes_;
    std::uint32_t seed_;
    std::unique_ptr<FallingBlocks> game_;
    State state_ = State::Ready;
    int startLevel_ = 1;
    Controls controls_;
    ControlsPage page_;
    bool controlsChanged_ = false;
    Held left_, right_, softDrop_;
    // The newest held of Left and Right moves the piece.
    GameKey sideways_ = GameKey::Left;
    int fallMs_ = 0;
    int lockMs_ = 0;
    int lockResets_ = 0;
    int lowestRow_ = 0;
    // The piece has rested on its lowest row: from then on its lock delay
    // runs, lifted by a turn or not, until it reaches a lower row.
    bool touchedDown_ = false;
    int clearMs_ = 0;
    std::int64_t playMs_ = 0;
    std::int64_t clockMs_ = 0;
    GameSummary summary_;
    int gameOverMs_ = 0;
    bool ghost_ = true;
    bool musicMuted_ = false;
    bool soundsMuted_ = false;
    int musicVolume_ = kMaxVolume;
    int soundVolume_ = kMaxVolume;
    GameKey volumeChanged_ = GameKey::MusicUp;
    int volumeShownMs_ = 0;
    bool quit_ = false;
    std::optional<FinishedGame> finished_;
    bool nameAsked_ = false;
    bool naming_ = false;
    std::string name_;
    std::optional<std::string> enteredName_;
    std::vector<GameSound> sounds_;
    // Keys down now, by name; those down when the name box opened, until released.
    std::vector<std::string> down_;
    std::vector<std::string> ignored_;
    // The last key down was one of those: the text it brings is not typed.
    bool textIgnored_ = false;
};

}  // namespace vnk::game
