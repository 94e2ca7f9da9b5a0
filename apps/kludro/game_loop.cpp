#include "apps/kludro/game_loop.h"

#include "core/scene/theme_screen.h"
#include "core/scene/preview_renderer.h"
#include "core/game/game_scene.h"

#include <cstdio>
#include <utility>

namespace vnk::kludro {

GameLoop::GameLoop(editor::ThemeScreen& objects, std::string themeName, std::uint32_t seed, std::string scoresFile)
    : objects_(objects),
      themeName_(std::move(themeName)),
      scoresFile_(std::move(scoresFile)),
      session_(objects.theme.shapes(), seed) {}

void GameLoop::compose() {
    if (session_.takeFinishedGame()) {
        // Read afresh: another game may have written the file meanwhile.
        if (!scoresFile_.empty()) scores_.read(scoresFile_);
        const bool listed = scores_.add(themeName_, session_.game().score());
        if (listed && !scoresFile_.empty() && !scores_.write(scoresFile_)) {
            std::fprintf(stderr, "Kludro.exe: cannot write the scores file %s\n", scoresFile_.c_str());
        }
        best_ = scores_.best(themeName_);
    }
    const std::vector<int> none;
    const bool over = session_.state() == GameSession::State::GameOver;
    editor::composeScene(objects_, gameScene(session_, over ? best_ : none));
}

}  // namespace vnk::kludro
