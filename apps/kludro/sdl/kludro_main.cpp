// Kludro.exe THEME: the falling-block game dressed by a theme. THEME is a theme
// file's path or a theme folder's path; VNK.cfg in the current folder (the
// game folder) gives the display options, Kludro.scores there keeps the best
// scores and Kludro.cfg the starting level and the last name typed. Exit codes: 0 the theme could not be loaded; 1 the player left;
// 2 no window could be opened; 3 an unreadable input script.
//
// For tests, KLUDRO_SCRIPT names an input script (core/game/input_script.h):
// its frames run at 60 a second with a fixed seed, and the game ends after the
// script's last line, so a test never waits on a player.
#include "apps/kludro/game_loop.h"
#include "apps/kludro/game_theme.h"
#include "apps/kludro/sdl/sdl_audio.h"
#include "apps/kludro/sdl/sdl_keys.h"
#include "apps/kludro/sdl/sdl_screen.h"
#include "base/files.h"
#include "core/game/input_script.h"
#include "core/raster/frame_buffer.h"
#include "core/scene/theme_screen.h"
#include "core/settings/display_options.h"
#include "core/settings/game_folder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vnk::kludro;

constexpr int kExitCannotLoad = 0;
constexpr int kExitLeft = 1;
constexpr int kExitNoWindow = 2;
constexpr int kExitBadScript = 3;
constexpr Uint32 kFrameMs = 16;
constexpr int kRestWakeMs = 250;

void loadMedia(SdlAudio& audio, const vnk::theme::Theme& theme) {
    const auto path = [&](const std::string& name) {
        return name.empty() ? std::string() : mediaPath(theme.themeFolder, name);
    };
    const auto& r = theme.record;
    audio.loadMusic(path(vnk::theme::fieldText(r.music)));
    audio.loadSound(vnk::game::GameSound::PlaceBlock, path(vnk::theme::fieldText(r.placeBlockSound)));
    audio.loadSound(vnk::game::GameSound::Lines, path(vnk::theme::fieldText(r.linesSound)));
    audio.loadSound(vnk::game::GameSound::FourLines, path(vnk::theme::fieldText(r.fourLinesSound)));
    audio.loadSound(vnk::game::GameSound::ChangeLevel, path(vnk::theme::fieldText(r.changeLevelSound)));
    audio.loadSound(vnk::game::GameSound::GameOver, path(vnk::theme::fieldText(r.gameOverSound)));
    audio.setVolumes(r.musicVolume, r.soundVolume);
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
        audio_.setMusicMuted(session.musicMuted());
        audio_.setMusicPaused(session.state() == vnk::game::GameSession::State::Paused);
        const bool changed = changed_ || session.state() != drawnState_;
        if (!changed && session.state() != vnk::game::GameSession::State::Playing) return;
        changed_ = false;
        loop_.compose();
        drawnState_ = session.state();
        objects_.frame.present();
        screen_.show(objects_.frame);
    }

    void markChanged() { changed_ = true; }

private:
    void handle(const SDL_Event& e) {
        vnk::game::GameSession& session = loop_.session();
        switch (e.type) {
        case SDL_QUIT: session.keyDown(vnk::game::GameKey::Quit); break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;  // the session repeats held keys itself
            const SDL_Keycode sym = e.key.keysym.sym;
            if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
                screen_.switchFullScreen();
                changed_ = true;
                break;
            }
            const auto key = gameKeyFor(sym);
            // While a name is typed, letters are text, not keys.
            if (key && (!session.namingActive() || *key == vnk::game::GameKey::Confirm ||
                        *key == vnk::game::GameKey::Erase || *key == vnk::game::GameKey::Quit)) {
                session.keyDown(*key);
                changed_ = true;
            }
            break;
        }
        case SDL_KEYUP:
            if (const auto key = gameKeyFor(e.key.keysym.sym)) session.keyUp(*key);
            break;
        case SDL_TEXTINPUT:
            if (session.namingActive()) {
                session.typeText(e.text.text);
                changed_ = true;
            }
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
    vnk::game::GameSession::State drawnState_ = vnk::game::GameSession::State::Ready;
};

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

int playScript(Player& player, GameLoop& loop, SdlScreen& screen, vnk::raster::FrameBuffer& frame,
               const std::vector<vnk::game::ScriptEvent>& events) {
    std::size_t next = 0;
    const int lastFrame = events.empty() ? 0 : events.back().frame;
    for (int f = 0; f <= lastFrame; ++f) {
        const Uint64 start = SDL_GetTicks64();
        std::vector<std::string> shots;
        for (; next < events.size() && events[next].frame == f; ++next) {
            const vnk::game::ScriptEvent& e = events[next];
            vnk::game::GameSession& session = loop.session();
            switch (e.kind) {
            case vnk::game::ScriptEvent::Kind::KeyDown:
                // While a name is typed, letters are text (a `type` line), not keys.
                if (!session.namingActive() || e.key == vnk::game::GameKey::Confirm ||
                    e.key == vnk::game::GameKey::Erase || e.key == vnk::game::GameKey::Quit) {
                    session.keyDown(e.key);
                }
                break;
            case vnk::game::ScriptEvent::Kind::KeyUp: session.keyUp(e.key); break;
            case vnk::game::ScriptEvent::Kind::FocusLost:
            case vnk::game::ScriptEvent::Kind::Minimize: session.focusLost(); break;
            case vnk::game::ScriptEvent::Kind::Type: session.typeText(e.file); break;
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
        script = vnk::game::readInputScript(scriptFile, error);
        if (!script) {
            std::fprintf(stderr, "Kludro.exe: %s\n", error.c_str());
            return kExitBadScript;
        }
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
            SDL_StartTextInput();  // names are typed as text
            SdlAudio audio;
            if (display.audio && audio.open()) loadMedia(audio, objects.theme);
            std::string themeName = vnk::base::baseName(themeFile);
            if (themeName.size() > 4) themeName.resize(themeName.size() - 4);
            const auto seed = script ? 1u : static_cast<std::uint32_t>(std::time(nullptr));
            GameLoop loop(objects, themeName, seed, gameFolder.scores());
            loop.useSettingsFile(gameFolder.gameSettings());
            Player player(objects, *screen, audio, loop);
            code = script ? playScript(player, loop, *screen, objects.frame, *script) : play(player);
            loop.leave();
        }
    }
    SDL_Quit();
    return code;
}
