#include "apps/kludro/game_loop.h"

#include "base/file_io.h"
#include "core/game/game_over_view.h"
#include "core/game/game_scene.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"

#include <cstdio>
#include <utility>

namespace vnk::kludro {

GameLoop::GameLoop(scene::ThemeScreen& objects, std::string themeName, std::uint32_t seed, std::string scoresFile)
    : objects_(objects),
      themeName_(std::move(themeName)),
      scoresFile_(std::move(scoresFile)),
      session_(objects.theme.shapes(), seed) {}

void GameLoop::useSettingsFile(std::string path) {
    settingsFile_ = std::move(path);
    settings_ = game::readGameSettings(settingsFile_);
    session_.setStartLevel(settings_.startLevel);
}

void GameLoop::saveSettings() {
    if (settingsFile_.empty() || game::writeGameSettings(settingsFile_, settings_)) return;
    std::fprintf(stderr, "Kludro.exe: cannot write the settings file %s%s\n", settingsFile_.c_str(),
                 base::writeFailureCause().c_str());
}

void GameLoop::finishGame(const game::GameSession::FinishedGame& finished) {
    marked_.reset();
    notSaved_ = false;
    if (!scoresFile_.empty()) {
        // Read afresh: another game may have written the file meanwhile. One
        // that cannot be read whole is never replaced.
        game::HighScores fresh;
        std::string why;
        if (fresh.read(scoresFile_, why)) {
            scores_ = std::move(fresh);
        } else {
            notSaved_ = true;
            std::fprintf(stderr, "Kludro.exe: scores not saved: %s\n", why.c_str());
        }
    }
    best_ = scores_.best(themeName_);
    if (!scores_.placeOf(themeName_, finished.score)) return;
    pending_ = finished.score;
    if (finished.left) {
        record(settings_.name);
    } else {
        session_.askName(settings_.name);
    }
}

void GameLoop::record(const std::string& name) {
    marked_ = scores_.add(themeName_, *pending_, name);
    pending_.reset();
    best_ = scores_.best(themeName_);
    if (notSaved_ || scoresFile_.empty()) return;
    if (!scores_.write(scoresFile_)) {
        notSaved_ = true;
        std::fprintf(stderr, "Kludro.exe: scores not saved: cannot write %s%s\n", scoresFile_.c_str(),
                     base::writeFailureCause().c_str());
    }
}

void GameLoop::compose() {
    if (const auto finished = session_.takeFinishedGame()) finishGame(*finished);
    if (const auto name = session_.takeEnteredName()) {
        if (name != settings_.name) {
            settings_.name = *name;
            saveSettings();
        }
        if (pending_) record(*name);
    }
    if (session_.state() == game::GameSession::State::Playing && session_.startLevel() != settings_.startLevel) {
        settings_.startLevel = session_.startLevel();
        saveSettings();
    }
    scene::composeScene(objects_, game::gameScene(session_));
    if (session_.state() != game::GameSession::State::GameOver) return;
    game::GameOverView view;
    view.best = best_;
    view.marked = marked_;
    view.notSaved = notSaved_;
    view.naming = session_.namingActive();
    view.name = session_.name();
    view.score = session_.game().score();
    view.startLevel = session_.startLevel();
    if (view.naming && pending_) {
        // The entry being named, in its place.
        game::HighScores shown = scores_;
        view.marked = shown.add(themeName_, *pending_, session_.name());
        view.best = shown.best(themeName_);
    }
    game::drawGameOver(objects_, view);
}

void GameLoop::leave() {
    if (const auto finished = session_.takeFinishedGame()) finishGame(*finished);
    if (pending_) record(session_.namingActive() ? session_.name() : settings_.name);
}

}  // namespace vnk::kludro
