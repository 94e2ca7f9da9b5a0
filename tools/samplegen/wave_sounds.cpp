/*
 * Synthesises the sample theme's sounds as double samples from -1 to 1 at 22050 Hz and packs them
 * into whole mono 16-bit PCM wave files with wave. The place-block and level sounds fill a
 * fixed-length buffer sample by sample. The other three are sums of addTone notes: each note grows
 * the buffer as needed and adds into it, so overlapping notes mix. wave's clamp keeps those sums
 * from wrapping round.
 */
#include "tools/samplegen/wave_sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vnk::samplegen {

namespace {

constexpr int kRate = 22050;
const double kPi = std::acos(-1.0);

using Samples = std::vector<double>;  // -1 to 1

// A soft bell-like tone: a sine with a little third harmonic, quick attack,
// exponential fade.
void addTone(Samples& out, double startSeconds, double seconds, double hz, double gain, double fade) {
    // A note at 0.08 s lasting 0.30 s starts at sample 1764 and runs 6615 samples, so the buffer
    // grows to at least 8379.
    const std::size_t start = static_cast<std::size_t>(startSeconds * kRate);
    const std::size_t length = static_cast<std::size_t>(seconds * kRate);
    if (out.size() < start + length) out.resize(start + length, 0.0);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        // Fades in over 4 ms and out over the last 10 ms, so the note starts and ends at zero
        // without a click.
        const double release = std::min(1.0, (seconds - t) / 0.01);
        const double envelope = attack * release * std::exp(-t * fade);
        const double phase = 2 * kPi * hz * t;
        out[start + i] += gain * envelope * (std::sin(phase) + 0.25 * std::sin(3 * phase));
    }
}

std::vector<std::uint8_t> wave(const Samples& samples) {
    std::vector<std::uint8_t> out;
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // Two bytes per sample. The RIFF size is this plus 36: "WAVE" (4), the fmt chunk (8 + 16) and
    // the data chunk header (8).
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    // The byte rate is 22050 × 2 = 44100, followed by a block align of 2 bytes and 16 bits per
    // sample.
    put32(kRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (double s : samples) {
        // Scaling by 32000 rather than 32767 leaves headroom; 0.5 becomes 16000 and anything past
        // ±1 is clamped first.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000.0));
        put16(static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> placeBlockWave() {
    Samples s(static_cast<std::size_t>(0.12 * kRate), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A pitch that drops quickly gives the knock of a block landing.
        const double hz = 90.0 + 160.0 * std::exp(-t * 60.0);
        s[i] = 0.8 * std::exp(-t * 35.0) * std::sin(2 * kPi * hz * t);
    }
    return wave(s);
}

std::vector<std::uint8_t> linesWave() {
    Samples s;
    addTone(s, 0.00, 0.18, 659.3, 0.45, 14.0);
    addTone(s, 0.08, 0.30, 987.8, 0.45, 10.0);
    return wave(s);
}

std::vector<std::uint8_t> fourLinesWave() {
    Samples s;
    const double notes[] = {523.3, 659.3, 784.0, 1046.5};
    // The notes start 70 ms apart and each lasts 0.35 s, so they ring over one another; the high
    // note at 0.28 s tops the run.
    for (int i = 0; i < 4; ++i) addTone(s, 0.07 * i, 0.35, notes[i], 0.35, 8.0);
    addTone(s, 0.28, 0.45, 1568.0, 0.2, 6.0);
    return wave(s);
}

std::vector<std::uint8_t> changeLevelWave() {
    Samples s(static_cast<std::size_t>(0.45 * kRate), 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The phase is summed step by step because the frequency keeps changing; the sweep runs
        // from 330 Hz up to 1320 Hz at 0.45 s.
        const double hz = 330.0 * std::pow(4.0, t / 0.45);  // two octaves up
        phase += 2 * kPi * hz / kRate;
        const double envelope = std::min(1.0, t / 0.01) * std::min(1.0, (0.45 - t) / 0.08);
        s[i] = 0.45 * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    return wave(s);
}

std::vector<std::uint8_t> gameOverWave() {
    Samples s;
    addTone(s, 0.00, 0.30, 392.0, 0.45, 4.0);
    addTone(s, 0.25, 0.30, 329.6, 0.45, 4.0);
    addTone(s, 0.50, 0.30, 293.7, 0.45, 4.0);
    // The last two notes start together as a chord, which makes the sound 1.75 s long.
    addTone(s, 0.75, 1.00, 261.6, 0.5, 2.5);
    addTone(s, 0.75, 1.00, 196.0, 0.3, 2.5);
    return wave(s);
}

}  // namespace vnk::samplegen
