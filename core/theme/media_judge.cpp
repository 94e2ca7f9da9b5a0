#include "core/theme/media_judge.h"

#include "core/theme/media_check.h"

#include <cstdint>

namespace vnk::theme {

namespace {

MediaJudge* g_judge = nullptr;

const std::uint8_t* data(std::string_view bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.data()); }

MediaVerdict refused(std::string message) { return {MediaVerdict::Kind::Refused, std::move(message)}; }

// Signatures of what is plainly no module, refused before the player sees it.
std::string_view notModuleKindOf(std::string_view b) {
    if (b.substr(0, 4) == "OggS") return "an OGG";
    if (b.substr(0, 4) == "MThd") return "a MIDI";
    if (b.substr(0, 4) == "fLaC") return "a FLAC";
    if (b.substr(0, 3) == "ID3") return "an MP3";
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE") return "a wave";
    return {};
}

MediaVerdict judgeSound(std::string_view bytes, MediaJudge* judge) {
    // The player also takes OGG, MP3, FLAC and more as a sound; the game takes wave files only.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return refused("is not a wave file");
    }
    const std::string problem = waveProblem(data(bytes), bytes.size());
    if (!judge) return problem.empty() ? MediaVerdict{} : refused("is a wave the game cannot play: " + problem);
    const PlayerAnswer answer = judge->load(MediaRole::Sound, bytes);
    if (answer.outcome == PlayerAnswer::Outcome::Plays) return {};
    if (answer.outcome == PlayerAnswer::Outcome::NoAnswer) return refused("could not be judged: " + answer.error);
    return refused("is a wave the game cannot play: " + (problem.empty() ? answer.error : problem));
}

MediaVerdict judgeMusic(std::string_view bytes, MediaJudge* judge) {
    const std::string_view notModule = notModuleKindOf(bytes);
    const auto notAModule = [](std::string_view kind) {
        return refused("is " + std::string(kind) + " file, not a module; the music must be a MOD, S3M, MTM or XM module");
    };
    if (!notModule.empty()) return notAModule(notModule);
    const ModuleKind kind = moduleKindOf(data(bytes), bytes.size());
    const std::string_view other = otherModuleKindOf(data(bytes), bytes.size());
    if (modHoldsNoSamples(data(bytes), bytes.size())) return refused("is a module that holds no sound");
    const auto warning = [&] {
        return MediaVerdict{MediaVerdict::Kind::PlaysWithWarning,
                            "is an " + std::string(other) + " module: the game plays it, other players of these "
                            "themes may not"};
    };
    if (!judge) {
        if (kind != ModuleKind::None) return {};
        if (!other.empty()) return warning();
        return refused("is not a MOD, S3M, MTM or XM module");
    }
    const PlayerAnswer answer = judge->load(MediaRole::Music, bytes);
    if (answer.outcome == PlayerAnswer::Outcome::NoAnswer) return refused("could not be judged: " + answer.error);
    if (answer.outcome == PlayerAnswer::Outcome::Refuses) {
        return refused("is music the game cannot play (" + answer.error + ")");
    }
    if (answer.musicType != "module") {
        const bool an = answer.musicType == "MP3" || answer.musicType == "OGG" || answer.musicType == "Opus";
        return notAModule((an ? "an " : "a ") + answer.musicType);
    }
    // Tags the header test does not know are still MODs: the player says so.
    if (kind == ModuleKind::None && !other.empty()) return warning();
    return {};
}

}  // namespace

MediaJudge* mediaJudge() { return g_judge; }

void setMediaJudge(MediaJudge* judge) { g_judge = judge; }

MediaVerdict judgeMedia(MediaRole role, std::string_view bytes) {
    return role == MediaRole::Sound ? judgeSound(bytes, g_judge) : judgeMusic(bytes, g_judge);
}

}  // namespace vnk::theme
