/*
 * Turns each theme music or sound file into one verdict: it plays, it plays with a warning, or it
 * is refused with a one-line reason. judgeMedia first runs beforeThePlayer, which settles from the
 * bytes alone what is plainly no wave, no module or too long a sound. Only the files it leaves
 * open go to the MediaJudge, all in a single load call, and fromAnswer maps each answer back to
 * its file by position. overBudgetText, secondsText and megabytesText build the numbers in the
 * reasons, rounded to tenths.
 */
#include "core/theme/media_judge.h"

#include "core/theme/media_check.h"

#include <cstdint>
#include <optional>

namespace vnk::theme {

namespace {

const std::uint8_t* data(std::string_view bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.data()); }

// A refusal carries its message; a default MediaVerdict is Plays with an empty message.
MediaVerdict refused(std::string message) { return {MediaVerdict::Kind::Refused, std::move(message)}; }

// Signatures of what is plainly no module, refused before the player sees it.
std::string_view notModuleKindOf(std::string_view b) {
    // Each test compares a prefix, so a file shorter than the tag simply fails to match; the wave
    // test needs 12 bytes for its second tag at offset 8. An empty result means no signature
    // matched.
    if (b.substr(0, 4) == "OggS") return "an OGG";
    if (b.substr(0, 4) == "MThd") return "a MIDI";
    if (b.substr(0, 4) == "fLaC") return "a FLAC";
    if (b.substr(0, 3) == "ID3") return "an MP3";
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE") return "a wave";
    return {};
}

MediaVerdict notAModule(std::string_view kind) {
    // For "an OGG" this reads "is an OGG file, not a module; ...", so the kind passed in must
    // carry its own article.
    return refused("is " + std::string(kind) + " file, not a module; the music must be a MOD, S3M, MTM or XM module");
}

// What can be told without the player; nothing when the player must be asked.
std::optional<MediaVerdict> beforeThePlayer(const MediaFile& file) {
    const std::string_view bytes = file.bytes;
    // Sounds and music part here: a sound is judged by its wave header, music by its signatures.
    if (file.role == MediaRole::Sound) {
        // The player also takes OGG, MP3, FLAC and more as a sound; the game takes wave files only.
        if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
            return refused("is not a wave file");
        }
        // A long sound is refused from its header, before anything is unpacked.
        if (const std::optional<std::uint64_t> ms = waveMilliseconds(data(bytes), bytes.size());
            ms && *ms > static_cast<std::uint64_t>(kSoundBudget.seconds) * 1000) {
            // Only milliseconds is set, so overBudgetText takes its duration branch whenever the
            // sound budget has seconds; were the budget 30 s, a header of 34 000 ms gives "is a
            // sound of 34 s; sounds may last at most 30 s".
            PlayerAnswer answer;
            answer.milliseconds = *ms;
            return refused(overBudgetText(MediaRole::Sound, answer));
        }
        // Also reached when the header gives no length: the player then decides.
        return std::nullopt;
    }
    const std::string_view notModule = notModuleKindOf(bytes);
    if (!notModule.empty()) return notAModule(notModule);
    // Reached only by music that matched no foreign signature.
    if (modHoldsNoSamples(data(bytes), bytes.size())) return refused("is a module that holds no sound");
    return std::nullopt;
}

MediaVerdict fromAnswer(const MediaFile& file, const PlayerAnswer& answer) {
    switch (answer.outcome) {
    // The judge's error is appended as it stands, so the message is only as clear as that text.
    case PlayerAnswer::Outcome::NoAnswer: return refused("could not be judged: " + answer.error);
    case PlayerAnswer::Outcome::OverBudget: return refused(overBudgetText(file.role, answer));
    case PlayerAnswer::Outcome::Refuses:
        if (file.role == MediaRole::Music) return refused("is music the game cannot play (" + answer.error + ")");
        // The header's reason, where it sees one, says more than the player's.
        if (const std::string problem = waveProblem(data(file.bytes), file.bytes.size()); !problem.empty()) {
            return refused("is a wave the game cannot play: " + problem);
        }
        // Falls back to the player's reason when the header shows no problem of its own.
        return refused("is a wave the game cannot play: " + answer.error);
    case PlayerAnswer::Outcome::Plays: break;
    }
    // A sound that plays needs nothing more; its verdict is a plain Plays.
    if (file.role == MediaRole::Sound) return {};
    if (answer.musicType != "module") {
        // Picks the article from the player's type name: "an MP3", but "a MIDI".
        const bool an = answer.musicType == "MP3" || answer.musicType == "OGG" || answer.musicType == "Opus";
        return notAModule((an ? "an " : "a ") + answer.musicType);
    }
    // Tags the header test does not know are still MODs: the player says so.
    const std::string_view other = otherModuleKindOf(data(file.bytes), file.bytes.size());
    // The warning needs both: the header test finds no module kind it knows, yet otherModuleKindOf
    // names one.
    if (moduleKindOf(data(file.bytes), file.bytes.size()) == ModuleKind::None && !other.empty()) {
        return MediaVerdict{MediaVerdict::Kind::PlaysWithWarning,
                            "is an " + std::string(other) + " module: the game plays it, other players of these "
                            "themes may not"};
    }
    return {};
}

}  // namespace

std::string overBudgetText(MediaRole role, const PlayerAnswer& answer) {
    const MediaBudget& budget = mediaBudget(role);
    // The duration text wins when both limits are passed; with a seconds budget of 0 only the
    // held-bytes text is used.
    if (budget.seconds > 0 && answer.milliseconds > static_cast<std::uint64_t>(budget.seconds) * 1000) {
        return "is a sound of " + secondsText(answer.milliseconds) + "; sounds may last at most " +
               std::to_string(budget.seconds) + " s";
    }
    const std::string what = role == MediaRole::Music ? "is music that takes " : "is a sound that takes ";
    // A heldBytes of 0 means unknown, so the text says "more than" the budget instead: with a 16
    // MB budget, "is music that takes more than 16 MB once loaded; ...".
    const std::string held =
        answer.heldBytes > 0 ? megabytesText(answer.heldBytes) : "more than " + megabytesText(budget.heldBytes);
    return what + held + " once loaded; " + budget.plural + " may take at most " + megabytesText(budget.heldBytes);
}

std::vector<MediaVerdict> judgeMedia(MediaJudge& judge, const std::vector<MediaFile>& files) {
    // Every slot starts as a default Plays and is overwritten below, either early or from an
    // answer.
    std::vector<MediaVerdict> verdicts(files.size());
    std::vector<MediaFile> asked;
    std::vector<std::size_t> askedAt;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::optional<MediaVerdict> early = beforeThePlayer(files[i])) {
            verdicts[i] = std::move(*early);
        } else {
            asked.push_back(files[i]);
            askedAt.push_back(i);
        }
    }
    // When no file is left for the player, the judge is never started.
    if (asked.empty()) return verdicts;
    std::vector<PlayerAnswer> answers = judge.load(asked);
    // A short reply is padded with NoAnswer so every asked file still gets a refusal, and a long
    // one is cut to the asked count.
    answers.resize(asked.size(), PlayerAnswer{PlayerAnswer::Outcome::NoAnswer, {}, "the judge gave no answer"});
    for (std::size_t k = 0; k < asked.size(); ++k) verdicts[askedAt[k]] = fromAnswer(asked[k], answers[k]);
    return verdicts;
}

std::string secondsText(std::uint64_t ms) {
    // Whole seconds, and anything from 100 s up, round to the nearest second: 340 000 ms gives
    // "340 s". Others round to tenths: 1 250 ms gives 13 tenths, "1.3 s".
    if (ms % 1000 == 0 || ms >= 100'000) return std::to_string((ms + 500) / 1000) + " s";
    const std::uint64_t tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

std::string megabytesText(std::uint64_t bytes) {
    constexpr std::uint64_t kMb = 1u << 20;
    // The same rounding in units of 1 048 576 bytes: 1 572 864 bytes gives 15 tenths after adding
    // half a unit and flooring, so "1.5 MB".
    if (bytes % kMb == 0 || bytes >= 100 * kMb) return std::to_string((bytes + kMb / 2) / kMb) + " MB";
    const std::uint64_t tenths = (bytes * 10 + kMb / 2) / kMb;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

}  // namespace vnk::theme
