#include "apps/kludro/game_media.h"

#include "apps/kludro/game_theme.h"
#include "base/file_io.h"
#include "core/theme/theme.h"
#include "core/theme/theme_file.h"

namespace vnk::kludro {

namespace {

struct Wanted {
    std::string* into;
    theme::MediaRole role;
    std::string path;
};

}  // namespace

GameMedia readGameMedia(const theme::Theme& theme, theme::MediaJudge& judge) {
    GameMedia media;
    const theme::ThemeFileRecord& r = theme.record;
    const auto path = [&](const char (&field)[theme::kNameFieldWidth]) {
        const std::string name = theme::fieldText(field);
        return name.empty() ? std::string() : mediaPath(theme.themeFolder, name);
    };
    const Wanted wanted[] = {
        {&media.music, theme::MediaRole::Music, path(r.music)},
        {&media.sounds[static_cast<std::size_t>(game::GameSound::PlaceBlock)], theme::MediaRole::Sound,
         path(r.placeBlockSound)},
        {&media.sounds[static_cast<std::size_t>(game::GameSound::Lines)], theme::MediaRole::Sound, path(r.linesSound)},
        {&media.sounds[static_cast<std::size_t>(game::GameSound::FourLines)], theme::MediaRole::Sound,
         path(r.fourLinesSound)},
        {&media.sounds[static_cast<std::size_t>(game::GameSound::ChangeLevel)], theme::MediaRole::Sound,
         path(r.changeLevelSound)},
        {&media.sounds[static_cast<std::size_t>(game::GameSound::GameOver)], theme::MediaRole::Sound,
         path(r.gameOverSound)},
    };
    const auto what = [](const Wanted& w) { return w.role == theme::MediaRole::Music ? "music" : "sound"; };

    std::vector<const Wanted*> read;
    for (const Wanted& w : wanted) {
        if (w.path.empty()) continue;
        base::FileContents file = base::readFileBytes(w.path, theme::mediaBudget(w.role).fileBytes);
        if (!file.ok() || file.longer) {
            media.notices.push_back("cannot play the " + std::string(what(w)) + " " + w.path +
                                    (file.ok() ? ": it is larger than the game reads" : ": not a readable file"));
            continue;
        }
        *w.into = std::move(file.bytes);
        read.push_back(&w);
    }
    std::vector<theme::MediaFile> files;
    for (const Wanted* w : read) files.push_back({w->role, *w->into});
    const std::vector<theme::MediaVerdict> verdicts = theme::judgeMedia(judge, files);
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (verdicts[i].plays()) continue;
        media.notices.push_back("cannot play the " + std::string(what(*read[i])) + " " + read[i]->path + ": it " +
                                verdicts[i].message);
        read[i]->into->clear();
    }
    return media;
}

}  // namespace vnk::kludro
