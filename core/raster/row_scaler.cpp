/*
 * Scales a picture in two steps. plan first builds a table for each axis saying which source
 * pixels, with which weights, make each output pixel. Then addRow weights each arriving row across
 * the output's columns into spread_ and adds that into every output row whose taps include it.
 * result rounds the sums. Rows must arrive top to bottom, because firstRowFed_ relies on that
 * order.
 */
#include "core/raster/row_scaler.h"

#include <algorithm>
#include <cmath>

namespace vnk::raster {

// Fills taps with one entry per output pixel and packs all weights end to end in `weights`. Each
// entry's weightAt and count mark its slice.
void RowScaler::plan(int in, int out, std::vector<Taps>& taps, std::vector<float>& weights) {
    taps.assign(static_cast<std::size_t>(out), Taps{});
    weights.clear();
    const double step = static_cast<double>(in) / out;
    for (int i = 0; i < out; ++i) {
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.weightAt = weights.size();
        if (out <= in) {
            // The source interval [i * step, (i + 1) * step), each pixel by its overlap.
            const double from = i * step;
            const double to = std::min<double>((i + 1) * step, in);
            t.first = static_cast<int>(std::floor(from));
            const int last = std::min(in - 1, static_cast<int>(std::ceil(to)) - 1);
            for (int j = t.first; j <= last; ++j) {
                const double overlap = std::min<double>(j + 1, to) - std::max<double>(j, from);
                // With in 10 and out 4, step is 2.5. Output 1 covers [2.5, 5), so pixel 2 weighs
                // 0.5 / 2.5 = 0.2 and pixels 3 and 4 weigh 0.4 each, for a total of 1.
                weights.push_back(static_cast<float>(overlap / step));
            }
        } else {
            // Between the two nearest pixel centres.
            const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(in - 1));
            // first stays at in - 2 or below so that the second tap stays inside the row. With one
            // source pixel, centre is 0 and only the weight 1 is pushed.
            t.first = std::min(static_cast<int>(centre), std::max(in - 2, 0));
            const double f = centre - t.first;
            weights.push_back(static_cast<float>(1 - f));
            if (in > 1) weights.push_back(static_cast<float>(f));
        }
        t.count = static_cast<int>(weights.size() - t.weightAt);
    }
}

RowScaler::RowScaler(int sourceWidth, int sourceHeight, int width, int height)
    : sourceWidth_(std::max(sourceWidth, 0)),
      sourceHeight_(std::max(sourceHeight, 0)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {
    // Any empty size leaves no source rows, so addRow returns at once and result never reads
    // sums_.
    if (sourceWidth_ == 0 || sourceHeight_ == 0 || width_ == 0 || height_ == 0) {
        sourceHeight_ = 0;
        return;
    }
    plan(sourceWidth_, width_, columns_, columnWeights_);
    plan(sourceHeight_, height_, rows_, rowWeights_);
    // Output rows take their source rows in order, so the first output row a
    // source row feeds only grows.
    firstRowFed_.assign(static_cast<std::size_t>(sourceHeight_), height_);
    // The loop runs bottom up so that each source row ends with the lowest output row that uses
    // it. A row that no output uses keeps height_, and addRow then adds it nowhere.
    for (int y = height_ - 1; y >= 0; --y) {
        const Taps& t = rows_[static_cast<std::size_t>(y)];
        for (int k = 0; k < t.count; ++k) firstRowFed_[static_cast<std::size_t>(t.first + k)] = y;
    }
    spread_.assign(static_cast<std::size_t>(width_) * 3, 0.0f);
    sums_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0.0f);
}

void RowScaler::addRow(const Rgb32* row) {
    if (rowsAdded_ >= sourceHeight_) return;
    const int source = rowsAdded_++;
    // Across: straight alpha laid on black as it is read.
    for (int x = 0; x < width_; ++x) {
        const Taps& t = columns_[static_cast<std::size_t>(x)];
        const float* w = &columnWeights_[t.weightAt];
        float r = 0, g = 0, b = 0;
        for (int k = 0; k < t.count; ++k) {
            const Rgb32 c = row[t.first + k];
            const unsigned alpha = alphaOf(c);
            // The weight is scaled by coverage, so a pixel at alpha 128 gives about half its
            // colour over black. Opaque pixels skip the multiply.
            const float a = alpha == 0xFF ? w[k] : w[k] * static_cast<float>(alpha) * (1.0f / 255);
            r += a * static_cast<float>(redOf(c));
            g += a * static_cast<float>(greenOf(c));
            b += a * static_cast<float>(blueOf(c));
        }
        float* s = &spread_[static_cast<std::size_t>(x) * 3];
        s[0] = r, s[1] = g, s[2] = b;
    }
    // Down: into every output row this source row feeds.
    for (int y = firstRowFed_[static_cast<std::size_t>(source)]; y < height_; ++y) {
        const Taps& t = rows_[static_cast<std::size_t>(y)];
        // Once an output row's taps start past this source row, every later row's taps do too, so
        // the loop stops here.
        if (source < t.first) break;
        if (source >= t.first + t.count) continue;
        const float w = rowWeights_[t.weightAt + static_cast<std::size_t>(source - t.first)];
        float* out = &sums_[static_cast<std::size_t>(y) * width_ * 3];
        for (std::size_t i = 0; i < spread_.size(); ++i) out[i] += w * spread_[i];
    }
}

Picture RowScaler::result() const {
    Picture picture(width_, height_);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const float* s = &sums_[i * 3];
        const auto channel = [](float v) { return static_cast<unsigned>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
        // Each channel is rounded to nearest and held to 0-255, which catches float sums that end
        // just over 255.
        if (!sums_.empty()) picture.pixels[i] = rgb(channel(s[0]), channel(s[1]), channel(s[2]));
    }
    return picture;
}

}  // namespace vnk::raster
