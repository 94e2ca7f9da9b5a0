#include "apps/kludro/game_loop.h"

#include "base/file_io.h"
#include "core/game/controls_view.h"
#include "core/game/game_over_view.h"
#include "core/game/game_scene.h"
#include "core/game/player_name.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"

#include <cstdio>
#include <utility>

namespace vnk::kludro {

GameLoop::GameLoop(scene::ThemeScreen& objects, std::string themeName, std::uint32_t seed, std::string scoresFile)
    : objects_(objects),
      themeName_(std::move(themeName)),
      scoresFile_(std::move(scoresFile)),
      session_(objects.theme.shapes(), seed) {
    session_.setVolumes(objects.theme.record().musicVolume, objects.theme.record().soundVolume);
}

void GameLoop::useSettingsFile(std::string path, const std::function<bool(std::string_view)>& knownKey) {
    settingsFile_ = std::move(path);
    settings_ = game::readGameSettings(settingsFile_, knownKey);
    if (!settings_.notice.empty()) std::fprintf(stderr, "Kludro.exe: %s\n", settings_.notice.c_str());
    session_.setStartLevel(settings_.startLevel);
    session_.setControls(settings_.controls);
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
    pending_ = game::ScoreEntry{finished.score, {}, finished.lines, game::todaysDate()};
    if (finished.left) {
        record(settings_.name);
    } else {
        session_.askName(settings_.name);
    }
}

void GameLoop::record(const std::string& name) {
    game::ScoreEntry entry = *pending_;
    entry.name = name;
    pending_.reset();
    if (!scoresFile_.empty() && !notSaved_) {
        // Read, merged and written under the file's lock, as it stands now.
        const game::HighScores::Recorded recorded = game::HighScores::record(scoresFile_, themeName_, entry);
        if (recorded.saved) {
            scores_.add(themeName_, entry);
            marked_ = recorded.place;
            best_ = recorded.best;
            return;
        }
        notSaved_ = true;
        std::fprintf(stderr, "Kludro.exe: scores not saved: %s\n", recorded.why.c_str());
    }
    marked_ = scores_.add(themeName_, entry);
    best_ = scores_.best(themeName_);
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
    const bool controlsChanged = session_.takeControlsChanged();
    if (controlsChanged) settings_.controls = session_.controls();
    const bool levelChanged =
        session_.state() == game::GameSession::State::Playing && session_.startLevel() != settings_.startLevel;
    if (levelChanged) settings_.startLevel = session_.startLevel();
    if (controlsChanged || levelChanged) saveSettings();

    scene::composeScene(objects_, game::gameScene(session_));
    if (session_.state() == game::GameSession::State::Controls) {
        game::drawControlsPage(objects_, session_.controlsPage());
        return;
    }
    if (session_.state() != game::GameSession::State::GameOver) return;
    game::GameOverView view;
    view.best = best_;
    view.marked = marked_;
    view.notSaved = notSaved_;
    view.naming = session_.namingActive();
    view.namePending = session_.namePending();
    view.name = session_.name();
    view.score = session_.game().score();
    view.startLevel = session_.startLevel();
    view.summary = session_.summary();
    if ((view.naming || view.namePending) && pending_) {
        // The entry being named, in its place.
        game::HighScores shown = scores_;
        game::ScoreEntry entry = *pending_;
        entry.name = session_.name();
        view.marked = shown.add(themeName_, entry);
        view.best = shown.best(themeName_);
    }
    game::drawGameOver(objects_, view);
}

void GameLoop::leave() {
    if (const auto finished = session_.takeFinishedGame()) finishGame(*finished);
    if (pending_) record(session_.namingActive() ? game::trimmedName(session_.name()) : settings_.name);
}

}  // namespace vnk::kludro
