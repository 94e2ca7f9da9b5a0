// Kludro.exe THEME: the falling-block game dressed by a theme. THEME is a theme
// file's path or a theme folder's path; VNK.cfg in the current folder (the
// game folder) gives the display options, Kludro.scores there keeps the best
// scores and Kludro.cfg the starting level, the last name typed and the
// player's controls. Exit codes: 0 the theme could not be loaded (and after
// --help, which prints the usage and loads nothing); 1 the player left; 2 no
// window could be opened; 3 an unreadable input script.
//
// For tests, KLUDRO_SCRIPT names an input script (core/game/input_script.h):
// its frames run at 60 a second with a fixed seed, and the game ends after the
// script's last line, so a test never waits on a player.
#include "apps/kludro/game_loop.h"
#include "apps/kludro/game_media.h"
#include "apps/kludro/game_theme.h"
#include "apps/kludro/sdl/sdl_audio.h"
#include "apps/kludro/sdl/sdl_keys.h"
#include "apps/kludro/sdl/sdl_screen.h"
#include "base/files.h"
#include "core/game/game_scene.h"
#include "core/game/input_script.h"
#include "core/raster/frame_buffer.h"
#include "core/scene/theme_screen.h"
#include "core/settings/display_options.h"
#include "core/settings/game_folder.h"
#include "platform/media_helper/helper_media_judge.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vnk::kludro;

constexpr int kExitCannotLoad = 0;
constexpr int kExitHelp = 0;  // as other commands' --help; the callers never pass it
constexpr int kExitLeft = 1;
constexpr int kExitNoWindow = 2;
constexpr int kExitBadScript = 3;
constexpr Uint32 kFrameMs = 16;
constexpr const char* kUsage =
    "usage: Kludro.exe THEME.the | THEME-FOLDER\n"
    "Plays the falling-block game dressed by a theme: a theme file, or a theme folder\n"
    "holding a theme file of its own name. Run it in the game folder: VNK.cfg there gives\n"
    "the display options, Kludro.scores keeps the best scores and Kludro.cfg the starting\n"
    "level, the last name typed and the keys (change them in the game: Tab at the start).\n";
constexpr int kRestWakeMs = 250;

// One file at a time: read again, checked against what was judged, loaded, let go.
void loadMedia(SdlAudio& audio, const GameMedia& media, const vnk::theme::Theme& theme) {
    std::string notice;
    const auto report = [&] {
        if (!notice.empty()) std::fprintf(stderr, "Kludro.exe: %s\n", notice.c_str());
    };
    audio.loadMusic(judgedBytes(media.music, notice), media.music.path);
    report();
    for (int s = 0; s < vnk::game::kGameSoundCount; ++s) {
        const JudgedMedia& sound = media.sounds[static_cast<std::size_t>(s)];
        audio.loadSound(static_cast<vnk::game::GameSound>(s), judgedBytes(sound, notice), sound.path);
        report();
    }
    audio.setVolumes(theme.record().musicVolume, theme.record().soundVolume);
    audio.startMusic();
}

class Player {
public:
    Player(vnk::scene::ThemeScreen& objects, SdlScreen& screen, SdlAudio& audio, GameLoop& loop)
        : objects_(objects), screen_(screen), audio_(audio), loop_(loop) {}

    // False once the player leaves.
    bool handleEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        return !loop_.session().quitRequested();
    }

    // Nothing moves by itself: paused, before a game, at game over.
    bool resting() const { return loop_.session().state() != vnk::game::GameSession::State::Playing; }

    // Time passes; the frame is drawn only while playing or after a change.
    void frame(int ms) {
        vnk::game::GameSession& session = loop_.session();
        session.advance(ms);
        for (vnk::game::GameSound sound : session.takeSounds()) audio_.play(sound);
        if (session.musicVolume() != musicVolume_ || session.soundVolume() != soundVolume_) {
            musicVolume_ = session.musicVolume();
            soundVolume_ = session.soundVolume();
            audio_.setVolumes(musicVolume_, soundVolume_);
        }
        audio_.setMusicMuted(session.musicMuted());
        audio_.setMusicPaused(session.state() == vnk::game::GameSession::State::Paused);
        // Names are typed as text only while the name box is open: keys of
        // play before it never type.
        if (session.namingActive() != typing_) {
            typing_ = session.namingActive();
            typing_ ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        const Look look = lookOf(session);
        const bool changed = changed_ || !(look == drawn_);
        if (!changed && session.state() != vnk::game::GameSession::State::Playing) return;
        changed_ = false;
        loop_.compose();
        drawn_ = look;
        objects_.frame.present();
        screen_.show(objects_.frame);
    }

    void markChanged() { changed_ = true; }

private:
    // What changes on screen at rest by time alone.
    struct Look {
        vnk::game::GameSession::State state = vnk::game::GameSession::State::Ready;
        bool naming = false;
        bool namePending = false;
        int infoPage = 0;
        std::string volume;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const vnk::game::GameSession& session) {
        return {session.state(), session.namingActive(), session.namePending(),
                vnk::game::infoPanelPage(session.controls(), session.clockMs()), session.volumeShown()};
    }

    void handle(const SDL_Event& e) {
        vnk::game::GameSession& session = loop_.session();
        switch (e.type) {
        case SDL_QUIT: session.keyDown(vnk::game::GameKey::Quit); break;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = e.key.keysym.sym;
            if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
                if (!e.key.repeat) screen_.switchFullScreen();
                changed_ = true;
                break;
            }
            session.keyDown(keyNameOf(sym), e.key.repeat != 0);
            changed_ = true;
            break;
        }
        case SDL_KEYUP: session.keyUp(keyNameOf(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT:
            session.typeText(e.text.text);
            changed_ = true;
            break;
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool waiting = session.state() == vnk::game::GameSession::State::GameOver ||
                                 session.state() == vnk::game::GameSession::State::Ready;
            const auto key = gameKeyFor(static_cast<SDL_GameControllerButton>(e.cbutton.button), waiting);
            if (!key) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                session.keyDown(*key);
                changed_ = true;
            } else {
                session.keyUp(*key);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                session.focusLost();
            }
            changed_ = true;  // shown again, resized, exposed: drawn afresh
            break;
        default: break;
        }
    }

    vnk::scene::ThemeScreen& objects_;
    SdlScreen& screen_;
    SdlAudio& audio_;
    GameLoop& loop_;
    bool changed_ = true;
    bool typing_ = true;  // SDL starts with text input on
    int musicVolume_ = -1;
    int soundVolume_ = -1;
    Look drawn_;
};

// A scripted key as the keyboard would give it: the key event, then the text
// it types while text is taken.
void pushKey(const vnk::game::ScriptEvent& event) {
    SDL_Event e{};
    const SDL_Keycode sym = keycodeOf(event.key);
    e.type = event.kind == vnk::game::ScriptEvent::Kind::KeyUp ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.state = e.type == SDL_KEYUP ? SDL_RELEASED : SDL_PRESSED;
    e.key.repeat = event.kind == vnk::game::ScriptEvent::Kind::KeyRepeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&e);
    if (e.type == SDL_KEYDOWN && SDL_IsTextInputActive() && sym >= 0x20 && sym < 0x7F) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.text[0] = static_cast<char>(sym);
        SDL_PushEvent(&text);
    }
}

void pushText(const std::string& typed) {
    if (!SDL_IsTextInputActive()) return;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strncpy(text.text.text, typed.c_str(), sizeof text.text.text - 1);
    SDL_PushEvent(&text);
}

void waitForFrameEnd(Uint64 start) {
    const Uint64 spent = SDL_GetTicks64() - start;
    if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
}

int play(Player& player) {
    Uint64 last = SDL_GetTicks64();
    for (;;) {
        // At rest the game sleeps until something happens; it still wakes now
        // and then, so the pause after game over runs out.
        if (player.resting()) SDL_WaitEventTimeout(nullptr, kRestWakeMs);
        if (!player.handleEvents()) break;
        const Uint64 now = SDL_GetTicks64();
        player.frame(static_cast<int>(std::min<Uint64>(now - last, vnk::game::GameSession::kMaxStepMs)));
        last = now;
        if (!player.resting()) waitForFrameEnd(now);
    }
    return kExitLeft;
}

int playScript(Player& player, SdlScreen& screen, GameLoop& loop, vnk::raster::FrameBuffer& frame,
               const std::vector<vnk::game::ScriptEvent>& events) {
    std::size_t next = 0;
    const int lastFrame = events.empty() ? 0 : events.back().frame;
    for (int f = 0; f <= lastFrame; ++f) {
        const Uint64 start = SDL_GetTicks64();
        std::vector<std::string> shots;
        for (; next < events.size() && events[next].frame == f; ++next) {
            const vnk::game::ScriptEvent& e = events[next];
            switch (e.kind) {
            case vnk::game::ScriptEvent::Kind::KeyDown:
            case vnk::game::ScriptEvent::Kind::KeyUp:
            case vnk::game::ScriptEvent::Kind::KeyRepeat: pushKey(e); break;
            case vnk::game::ScriptEvent::Kind::FocusLost:
            case vnk::game::ScriptEvent::Kind::Minimize: loop.session().focusLost(); break;
            case vnk::game::ScriptEvent::Kind::Type: pushText(e.file); break;
            case vnk::game::ScriptEvent::Kind::SwitchScreen: screen.switchFullScreen(); break;
            case vnk::game::ScriptEvent::Kind::Shot: shots.push_back(e.file); break;
            case vnk::game::ScriptEvent::Kind::End: return kExitLeft;
            }
            player.markChanged();
        }
        if (!player.handleEvents()) return kExitLeft;
        player.frame(vnk::game::scriptedFrameMs(f));
        for (const std::string& file : shots) frame.writeToFile(file);
        waitForFrameEnd(start);
    }
    return kExitLeft;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return kExitHelp;
    }
    if (argc < 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "Kludro.exe: no theme given (usage: Kludro.exe THEME.the | THEME-FOLDER)\n");
        return kExitCannotLoad;
    }
    // Started in its game folder, as the launcher and the editor start it; its
    // files are named as its messages show them ("./graphics/font.raw").
    const vnk::settings::GameFolder gameFolder(".");
    vnk::scene::ThemeScreen objects(gameFolder);
    // Played on without them (empty glyphs, a see-through panel), as the editor does.
    for (const std::string& error : objects.loadErrors()) std::fprintf(stderr, "%s\n", error.c_str());

    const std::string themeFile = themeFileFromArgument(argv[1]);
    std::string error;
    std::string notice;
    if (!loadGameTheme(themeFile, objects, error, &notice)) {
        std::fprintf(stderr, "Kludro.exe: %s\n", error.c_str());
        return kExitCannotLoad;
    }
    if (!notice.empty()) std::fprintf(stderr, "Kludro.exe: %s\n", notice.c_str());
    const vnk::settings::DisplayOptions display = vnk::settings::readDisplayOptions(gameFolder.displayOptions());

    std::optional<std::vector<vnk::game::ScriptEvent>> script;
    if (const char* scriptFile = std::getenv("KLUDRO_SCRIPT")) {
        script = vnk::game::readInputScript(scriptFile, error, knownKeyName);
        if (!script) {
            std::fprintf(stderr, "Kludro.exe: %s\n", error.c_str());
            return kExitBadScript;
        }
    }

    // Judged before the window opens, by the judge program beside the game: a
    // file that makes the player hang costs its time bound, and until SDL is
    // started a SIGTERM ends the game (and the judge with it) at once.
    GameMedia media;
    if (display.audio) {
        vnk::media_helper::HelperMediaJudge judge(vnk::media_helper::HelperMediaJudge::besideThisProgram());
        media = readGameMedia(objects.theme, judge);
        for (const std::string& line : media.notices) std::fprintf(stderr, "Kludro.exe: %s\n", line.c_str());
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "Kludro.exe: cannot open a window: %s\n", SDL_GetError());
        return kExitNoWindow;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // square, sharp pixels
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);       // the game plays on without one
    int code = kExitNoWindow;
    {
        std::unique_ptr<SdlScreen> screen = SdlScreen::open(display, error);
        if (!screen) {
            std::fprintf(stderr, "Kludro.exe: cannot open a window: %s\n", error.c_str());
        } else {
            SdlAudio audio;
            if (display.audio && audio.open()) loadMedia(audio, media, objects.theme);
            std::string themeName = vnk::base::baseName(themeFile);
            if (themeName.size() > 4) themeName.resize(themeName.size() - 4);
            const auto seed = script ? 1u : static_cast<std::uint32_t>(std::time(nullptr));
            GameLoop loop(objects, themeName, seed, gameFolder.scores());
            loop.useSettingsFile(gameFolder.gameSettings(), knownKeyName);
            Player player(objects, *screen, audio, loop);
            code = script ? playScript(player, *screen, loop, objects.frame, *script) : play(player);
            loop.leave();
        }
    }
    SDL_Quit();
    return code;
}
