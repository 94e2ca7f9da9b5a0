#include "apps/kludro/game_media.h"

#include "apps/kludro/game_theme.h"
#include "base/file_io.h"
#include "core/theme/theme.h"
#include "core/theme/theme_file.h"

#include <optional>

namespace vnk::kludro {

namespace {

// FNV-1a: enough to tell a file that changed since it was judged.
std::uint64_t fingerprintOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

const char* what(const JudgedMedia& media) { return media.role == theme::MediaRole::Music ? "music" : "sound"; }

// The file as the game reads it; nothing, with `notice`, when it cannot be.
std::optional<std::string> readMedia(const JudgedMedia& media, std::string& notice) {
    base::FileContents file = base::readFileBytes(media.path, theme::mediaBudget(media.role).fileBytes);
    if (file.ok() && !file.longer) return std::move(file.bytes);
    notice = "cannot play the " + std::string(what(media)) + " " + media.path +
             (file.ok() ? ": it is larger than the game reads" : ": not a readable file");
    return std::nullopt;
}

}  // namespace

GameMedia readGameMedia(const theme::Theme& theme, theme::MediaJudge& judge) {
    GameMedia media;
    const theme::ThemeFileRecord& r = theme.record();
    const auto named = [&](JudgedMedia& into, theme::MediaRole role, const char (&field)[theme::kNameFieldWidth]) {
        const std::string name = theme::fieldText(field);
        into.role = role;
        if (!name.empty()) into.path = mediaPath(theme.themeFolder, name);
    };
    using game::GameSound;
    const auto sound = [&](GameSound s) -> JudgedMedia& { return media.sounds[static_cast<std::size_t>(s)]; };
    named(media.music, theme::MediaRole::Music, r.music);
    named(sound(GameSound::PlaceBlock), theme::MediaRole::Sound, r.placeBlockSound);
    named(sound(GameSound::Lines), theme::MediaRole::Sound, r.linesSound);
    named(sound(GameSound::FourLines), theme::MediaRole::Sound, r.fourLinesSound);
    named(sound(GameSound::ChangeLevel), theme::MediaRole::Sound, r.changeLevelSound);
    named(sound(GameSound::GameOver), theme::MediaRole::Sound, r.gameOverSound);

    std::vector<JudgedMedia*> all{&media.music};
    for (JudgedMedia& s : media.sounds) all.push_back(&s);
    std::vector<JudgedMedia*> read;
    std::vector<std::string> bytes;
    bytes.reserve(all.size());
    for (JudgedMedia* m : all) {
        if (m->path.empty()) continue;
        std::string notice;
        std::optional<std::string> file = readMedia(*m, notice);
        if (!file) {
            media.notices.push_back(notice);
            continue;
        }
        bytes.push_back(std::move(*file));
        m->fingerprint = fingerprintOf(bytes.back());
        read.push_back(m);
    }
    std::vector<theme::MediaFile> files;
    for (std::size_t i = 0; i < read.size(); ++i) files.push_back({read[i]->role, bytes[i]});
    const std::vector<theme::MediaVerdict> verdicts = theme::judgeMedia(judge, files);
    for (std::size_t i = 0; i < read.size(); ++i) {
        read[i]->plays = verdicts[i].plays();
        if (!read[i]->plays) {
            media.notices.push_back("cannot play the " + std::string(what(*read[i])) + " " + read[i]->path + ": it " +
                                    verdicts[i].message);
        }
    }
    return media;
}

std::string judgedBytes(const JudgedMedia& media, std::string& notice) {
    notice.clear();
    if (media.path.empty() || !media.plays) return {};
    std::optional<std::string> bytes = readMedia(media, notice);
    if (!bytes) return {};
    if (fingerprintOf(*bytes) != media.fingerprint) {
        notice = "cannot play the " + std::string(what(media)) + " " + media.path + ": it changed since it was judged";
        return {};
    }
    return std::move(*bytes);
}

}  // namespace vnk::kludro
