/*
 * Reads a line-based tune text into a Tune and writes it as the bytes of a four-channel M.K.
 * module, with four instruments synthesised here. parseTune checks what writeModule relies on:
 * notes 0 to 35 that index the period table, instruments 1 to 4, at most 64 rows of four cells,
 * and 1 to 128 order entries naming existing patterns. writeModule emits a 20-byte title, 31
 * sample headers, the order table, the "M.K." tag, every pattern as 64 rows of four 4-byte cells,
 * and last the sample bytes in header order.
 */
#include "tools/samplegen/mod_writer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vnk::samplegen {

namespace {

constexpr int kRows = 64;
constexpr int kChannels = 4;
constexpr int kInstruments = 4;

// Amiga periods of octaves 1 to 3, finetune 0.
constexpr std::uint16_t kPeriods[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

// A "#" at the start of a line or after a blank starts a comment; in a note
// ("F#2") it is a sharp.
std::string withoutComment(const std::string& line) {
    // "C-2 1 # lead" loses "# lead", while "F#2 1" keeps its sharp; a "#" after a tab also starts
    // a comment.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

std::string trimmed(const std::string& s) {
    // Strips spaces, tabs and carriage returns from both ends, so CRLF text reads the same; an
    // all-blank string gives "".
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// "C-2" or "F#1" to 0 ... 35.
int noteNumber(const std::string& name) {
    // The kNames index is the semitone and the digit the octave. "F#1" gives 0 * 12 + 6 = 6, "C-2"
    // gives 12 and "B-3" gives 35, matching kPeriods. Lower case, other lengths and octaves
    // outside 1 to 3 give -1.
    static const char* kNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};
    if (name.size() != 3 || name[2] < '1' || name[2] > '3') return -1;
    for (int i = 0; i < 12; ++i) {
        if (name.compare(0, 2, kNames[i]) == 0) return (name[2] - '1') * 12 + i;
    }
    return -1;
}

// "..." leaves the cell at its defaults (no note, instrument 0), and "===" only sets off. Anything
// else must be a note then an instrument 1 to 4; further words are ignored. A blank cell fails
// because no note can be read.
bool parseCell(const std::string& text, Tune::Cell& cell) {
    const std::string t = trimmed(text);
    if (t == "...") return true;
    if (t == "===") {
        cell.off = true;
        return true;
    }
    std::istringstream words(t);
    std::string note;
    int instrument = 0;
    if (!(words >> note >> instrument) || instrument < 1 || instrument > kInstruments) return false;
    cell.note = noteNumber(note);
    cell.instrument = instrument;
    // An unknown note name fails here even though the instrument is already stored; the caller
    // then rejects the whole line.
    return cell.note >= 0;
}

// data is signed 8-bit samples, written out byte for byte. volume goes into the header, and looped
// picks the header's repeat length.
struct Instrument {
    const char* name;
    std::vector<std::int8_t> data;
    int volume;
    bool looped;
};

// Single cycles of 32 samples play C-2 near middle C; the bass cycle is twice
// as long, an octave lower.
std::vector<Instrument> instruments() {
    const double pi = std::acos(-1.0);
    std::vector<Instrument> list;
    // Lead: a square wave, 16 samples at +90 then 16 at -90.
    Instrument lead{"lead", {}, 34, true};
    for (int i = 0; i < 32; ++i) lead.data.push_back(static_cast<std::int8_t>(i < 16 ? 90 : -90));
    Instrument bass{"bass", {}, 48, true};
    // Bass: a 64-sample triangle rising 7.5 a step from -120. Truncation gives 112 at i = 31, then
    // 120 at i = 32, falling to -112 at i = 63.
    for (int i = 0; i < 64; ++i) bass.data.push_back(static_cast<std::int8_t>(i < 32 ? -120 + i * 7.5 : 120 - (i - 32) * 7.5));
    Instrument pad{"pad", {}, 26, true};
    // Pad: one sine cycle of amplitude 110 over 32 samples, rounded.
    for (int i = 0; i < 32; ++i) pad.data.push_back(static_cast<std::int8_t>(std::lround(110 * std::sin(2 * pi * i / 32))));
    Instrument hat{"hat", {}, 20, false};
    // A fixed seed, so the noise and the written file are the same on every run.
    std::uint32_t noise = 22222;
    hat.data.assign(2, 0);  // a sample that does not loop starts with silence
    for (int i = 0; i < 1200; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double fade = std::exp(-i / 180.0);
        // Bits 16 and up of the generator, taken modulo 200 and less 100, give -100 to 99 after
        // the int cast. The fade scales them to about 0.37 by sample 180. The hat ends up 2 + 1200
        // = 1202 bytes.
        hat.data.push_back(static_cast<std::int8_t>(static_cast<int>((noise >> 16) % 200 - 100) * fade));
    }
    // Long loops keep the mixer's resampling clean.
    for (Instrument* in : {&lead, &bass, &pad}) {
        // The cycle is copied before the data grows. Repeating it to 512 samples gives exactly 512
        // for all three: 16, 8 and 16 copies.
        const auto cycle = in->data;
        while (in->data.size() < 512) in->data.insert(in->data.end(), cycle.begin(), cycle.end());
    }
    list.push_back(lead);
    list.push_back(bass);
    list.push_back(pad);
    list.push_back(hat);
    return list;
}

// Writes the low 16 bits big-endian, high byte first.
void put16(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Pads with zero bytes up to width and cuts longer text, so a 25-character title keeps its first
// 20.
void putText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

}  // namespace

std::optional<Tune> parseTune(const std::string& text, std::string& error) {
    Tune tune;
    std::istringstream lines(text);
    std::string line;
    // number counts every line, blank and comment lines too, so an error names the line in the
    // source text.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = trimmed(withoutComment(line));
        if (line.empty()) continue;
        const auto fail = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "title") {
            // Skips the five letters of "title" and keeps the trimmed rest. Only the first word is
            // compared, so a row, which starts with a note, never matches a keyword.
            tune.title = trimmed(line.substr(5));
        } else if (word == "speed") {
            // A later speed line overrides an earlier one.
            if (!(words >> tune.speed) || tune.speed < 1 || tune.speed > 31) return fail("speed 1 to 31");
        } else if (word == "pattern") {
            // An empty pattern is accepted; writeModule writes it as 64 empty rows.
            tune.patterns.emplace_back();
        } else if (word == "order") {
            // Order lines add to each other; reading stops at the first word that is not a number.
            int p = 0;
            while (words >> p) tune.order.push_back(p);
        } else {
            if (tune.patterns.empty()) return fail("a row before the first pattern");
            if (tune.patterns.back().size() == kRows) return fail("more than 64 rows");
            Tune::Row row;
            std::istringstream cells(line);
            std::string cell;
            int channel = 0;
            while (std::getline(cells, cell, '|')) {
                // The channel count is checked before indexing, so a fifth cell is rejected rather
                // than written past the four-cell row. A trailing "|" adds no empty field, since
                // getline finds nothing after it.
                if (channel == kChannels || !parseCell(cell, row[static_cast<std::size_t>(channel)])) {
                    return fail("a row is four cells: a note and an instrument 1 to 4, \"...\" or \"===\"");
                }
                ++channel;
            }
            if (channel != kChannels) return fail("a row is four cells");
            tune.patterns.back().push_back(row);
        }
    }
    // 128 is the size of the module's order table.
    if (tune.patterns.empty() || tune.order.empty() || tune.order.size() > 128) {
        error = "a tune needs a pattern and an order of 1 to 128 entries";
        return std::nullopt;
    }
    for (int p : tune.order) {
        if (p < 0 || p >= static_cast<int>(tune.patterns.size())) {
            error = "order names a pattern that is not there";
            return std::nullopt;
        }
    }
    return tune;
}

std::vector<std::uint8_t> writeModule(const Tune& tune) {
    const std::vector<Instrument> list = instruments();
    std::vector<std::uint8_t> out;
    putText(out, tune.title, 20);
    // A module always has 31 sample headers: a 22-byte name, length, finetune, volume, repeat
    // start and repeat length. The 27 unused ones get length 0 and repeat length 1.
    for (int i = 0; i < 31; ++i) {
        if (i >= static_cast<int>(list.size())) {
            putText(out, "", 22);
            put16(out, 0);
            out.push_back(0);
            out.push_back(0);
            put16(out, 0);
            put16(out, 1);
            continue;
        }
        const Instrument& in = list[static_cast<std::size_t>(i)];
        putText(out, in.name, 22);
        // Lengths count 16-bit words: 512 samples give 256, and the hat's 1202 give 601.
        put16(out, in.data.size() / 2);
        out.push_back(0);  // finetune
        out.push_back(static_cast<std::uint8_t>(in.volume));
        put16(out, 0);
        // A looped instrument repeats all its data from 0; the hat gets a repeat length of 1.
        put16(out, in.looped ? in.data.size() / 2 : 1);
    }
    // Song length, then a fixed 127, then the 128 order slots padded with pattern 0.
    out.push_back(static_cast<std::uint8_t>(tune.order.size()));
    out.push_back(127);
    for (int i = 0; i < 128; ++i) {
        out.push_back(static_cast<std::uint8_t>(i < static_cast<int>(tune.order.size()) ? tune.order[static_cast<std::size_t>(i)] : 0));
    }
    putText(out, "M.K.", 4);
    // Every pattern is written, in index order, whether the order list uses it or not.
    for (std::size_t p = 0; p < tune.patterns.size(); ++p) {
        const auto& rows = tune.patterns[p];
        for (int r = 0; r < kRows; ++r) {
            int period[kChannels] = {}, instrument[kChannels] = {}, effect[kChannels] = {};
            // Rows past the end of a short pattern stay all zero: no note, no instrument, no
            // effect.
            for (int c = 0; c < kChannels && r < static_cast<int>(rows.size()); ++c) {
                const Tune::Cell& cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (cell.note >= 0) {
                    period[c] = kPeriods[cell.note];
                    instrument[c] = cell.instrument;
                }
                // An effect is command << 8 | parameter, so 0xC00 is command C with parameter 0.
                if (cell.off) effect[c] = 0xC00;  // volume 0
            }
            // The speed on a pattern's first row and the break after its last
            // go to free effect columns, the last channel first.
            const auto putEffect = [&](int value) {
                // If all four channels already carry an effect, the value is dropped. For example,
                // "===" in channel 3 of row 0 moves the speed to channel 2.
                for (int c = kChannels - 1; c >= 0; --c) {
                    if (effect[c] == 0) {
                        effect[c] = value;
                        return;
                    }
                }
            };
            if (r == 0) putEffect(0xF00 | tune.speed);
            // Only a pattern shorter than 64 rows gets a D00 break on its last row. A one-row
            // pattern gets the speed and the break both on row 0, in channels 3 and 2.
            if (r + 1 == static_cast<int>(rows.size()) && r + 1 < kRows) putEffect(0xD00);
            for (int c = 0; c < kChannels; ++c) {
                // Cell bytes: instrument high nibble with period bits 8 to 11, period low byte,
                // instrument low nibble with the effect command, then the effect parameter. C-2 on
                // instrument 2 (period 428 = 0x1AC) gives 0x01 0xAC 0x20 0x00.
                out.push_back(static_cast<std::uint8_t>((instrument[c] & 0xF0) | ((period[c] >> 8) & 0x0F)));
                out.push_back(static_cast<std::uint8_t>(period[c] & 0xFF));
                out.push_back(static_cast<std::uint8_t>(((instrument[c] & 0x0F) << 4) | ((effect[c] >> 8) & 0x0F)));
                out.push_back(static_cast<std::uint8_t>(effect[c] & 0xFF));
            }
        }
    }
    // The sample bytes follow the patterns, in the same order as their headers.
    for (const Instrument& in : list) {
        for (std::int8_t s : in.data) out.push_back(static_cast<std::uint8_t>(s));
    }
    return out;
}

}  // namespace vnk::samplegen
