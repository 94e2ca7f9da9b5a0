#pragma once

namespace vnk::game {

// What the player asks for, whatever the device (keyboard, controller, script).
enum class GameKey {
    Left,
    Right,
    SoftDrop,
    HardDrop,       // at the start and at game over: a new game
    Rotate,         // clockwise
    RotateCounter,  // counter-clockwise
    Erase,          // Backspace, while a name is typed
    Pause,
    Ghost,
    MuteMusic,
    MuteSounds,
    Confirm,  // Enter: keeps a typed name; a new game at the start and after game over
    Quit,
    Hold,        // puts the piece aside, or swaps it with the one put aside
    MusicDown,   // the music's and the sounds' volumes, for this run only
    MusicUp,
    SoundsDown,
    SoundsUp,
    Controls,    // at the start: the page where keys are given to actions
};

// The theme's five sounds, each on its event.
enum class GameSound {
    PlaceBlock,   // a piece placed without clearing a row
    Lines,        // one to three rows
    FourLines,    // four rows
    ChangeLevel,  // a new level
    GameOver,
};
inline constexpr int kGameSoundCount = 5;

}  // namespace vnk::game
