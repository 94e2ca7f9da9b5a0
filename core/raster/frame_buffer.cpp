#include "core/raster/frame_buffer.h"

#include "core/raster/raw_image.h"

#include <algorithm>
#include <cstring>

namespace vnk::raster {

namespace {

constexpr std::size_t kPixelCount = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;

std::size_t frameIndex(int x, int y) { return static_cast<std::size_t>(y) * FrameBuffer::kWidth + x; }

const Pixel16* sourceRow(const Pixel16* source, int sx, int sy, int row, int stride) {
    return source + static_cast<std::size_t>(sy + row) * stride + sx;
}

// The pixel loops below are written for the vectoriser: no aliasing (sources
// are never the frame itself), and wider vector units where the processor has them.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define VNK_PIXEL_LOOP __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define VNK_PIXEL_LOOP
#endif

// screenColor for a whole picture, written as two 16-bit halves.
VNK_PIXEL_LOOP void convertToScreen(const Pixel16* __restrict in, raster::Rgb32* __restrict out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t p = in[i];
        const std::uint16_t high = static_cast<std::uint16_t>(0xFF00u | (p >> 8));                       // alpha, red
        const std::uint16_t low = static_cast<std::uint16_t>(((p << 5) & 0xFF00u) | ((p << 3) & 0xFFu));  // green, blue
        out[i] = (static_cast<raster::Rgb32>(high) << 16) | low;
    }
}

// (S * L + D * (256 - L)) >> 8 is D + (((S - D) * L) >> 8) exactly (D * 256
// leaves nothing below the shift, and the arithmetic shift rounds down as the
// unsigned one does), one product a field instead of two. |S - D| * L stays
// below 2^14, so it is done in 16-bit lanes, twice as many a vector as 32-bit ones.
inline __attribute__((always_inline)) Pixel16 blendPixel(Pixel16 s, Pixel16 d, std::int16_t l) {
    auto mix = [l](std::int16_t a, std::int16_t b) {
        return static_cast<std::int16_t>(b + (static_cast<std::int16_t>((a - b) * l) >> 8));
    };
    const std::int16_t r = mix(static_cast<std::int16_t>(s >> 11), static_cast<std::int16_t>(d >> 11));
    const std::int16_t b = mix(static_cast<std::int16_t>(s & 0x1F), static_cast<std::int16_t>(d & 0x1F));
    // Green is mixed where it stands: (S - D) * 32 times 8L is (S - D) * L
    // shifted up 8 places, so the high half of that product is the mix above.
    const auto sg = static_cast<std::int16_t>(s & 0x7E0);
    const auto dg = static_cast<std::int16_t>(d & 0x7E0);
    const auto step = static_cast<std::int16_t>((static_cast<std::int32_t>(static_cast<std::int16_t>(sg - dg)) *
                                                 static_cast<std::int16_t>(l * 8)) >> 16);
    return static_cast<Pixel16>((r << 11) | (dg + (step << 5)) | b);
}

inline __attribute__((always_inline)) Pixel16 keyedPixel(Pixel16 s, Pixel16 d) { return s != 0 ? s : d; }

// N pixels of a row at once, from the source and the frame's pixels as they
// were, into `result`: a fixed count the compiler makes straight vector code of.
template <int N, Pixel16 (*Op)(Pixel16, Pixel16, std::int16_t)>
inline __attribute__((always_inline)) void chunk(const Pixel16* __restrict in, const Pixel16* __restrict frame,
                                                 Pixel16* __restrict result, std::int16_t l) {
    for (int i = 0; i < N; ++i) result[i] = Op(in[i], frame[i], l);
}

// A row in whole chunks of N, the last one reaching back over its neighbour
// to end at the row's end, so no pixel goes one at a time. The last chunk is
// worked out before any other is stored: the pixels both cover then come out
// the same from both, as both start from the frame as it was.
template <int N, int Last, Pixel16 (*Op)(Pixel16, Pixel16, std::int16_t)>
inline __attribute__((always_inline)) void chunkedRow(const Pixel16* __restrict in, Pixel16* __restrict out, int w,
                                                      std::int16_t l) {
    Pixel16 last[Last];
    chunk<Last, Op>(in + w - Last, out + w - Last, last, l);
    for (int col = 0; col + N < w; col += N) {
        Pixel16 done[N];
        chunk<N, Op>(in + col, out + col, done, l);
        std::memcpy(out + col, done, sizeof done);
    }
    std::memcpy(out + w - Last, last, sizeof last);
}

template <Pixel16 (*Op)(Pixel16, Pixel16, std::int16_t)>
inline __attribute__((always_inline)) void rows(const Pixel16* __restrict in, int stride, Pixel16* __restrict out,
                                                int w, int h, std::int16_t l) {
    for (int row = 0; row < h; ++row, in += stride, out += FrameBuffer::kWidth) {
        if (w > 32 && w % 32 != 0 && w % 32 <= 16) {
            // A short end needs only half a lot to reach back over.
            chunkedRow<32, 16, Op>(in, out, w, l);
        } else if (w >= 32) {
            chunkedRow<32, 32, Op>(in, out, w, l);
        } else if (w >= 8) {
            chunkedRow<8, 8, Op>(in, out, w, l);
        } else {
            for (int col = 0; col < w; ++col) out[col] = Op(in[col], out[col], l);
        }
    }
}

Pixel16 blendOp(Pixel16 s, Pixel16 d, std::int16_t l) { return blendPixel(s, d, l); }
Pixel16 keyedOp(Pixel16 s, Pixel16 d, std::int16_t) { return keyedPixel(s, d); }

// Whole rectangles per call, so the processor-specific version is picked once
// a rectangle rather than once a row.
VNK_PIXEL_LOOP void copyKeyedRows(const Pixel16* __restrict in, int stride, Pixel16* __restrict out, int w, int h) {
    rows<keyedOp>(in, stride, out, w, h, 0);
}

VNK_PIXEL_LOOP void blendRows(const Pixel16* __restrict in, int stride, Pixel16* __restrict out, int w, int h,
                              std::int16_t l) {
    rows<blendOp>(in, stride, out, w, h, l);
}

// A row of a block (10 pixels) is too short for a library call to pay: rows
// of up to 16 pixels go as two overlapping moves of a fixed size, which the
// compiler makes a few instructions.
void copyRow(const Pixel16* in, Pixel16* out, int w) {
    if (w >= 8 && w <= 16) {
        std::memcpy(out, in, 8 * sizeof(Pixel16));
        std::memcpy(out + w - 8, in + w - 8, 8 * sizeof(Pixel16));
    } else if (w >= 4 && w < 8) {
        std::memcpy(out, in, 4 * sizeof(Pixel16));
        std::memcpy(out + w - 4, in + w - 4, 4 * sizeof(Pixel16));
    } else {
        std::memcpy(out, in, static_cast<std::size_t>(w) * sizeof(Pixel16));
    }
}

}  // namespace

// The screen takes whole bytes of the 16-bit value rather than masked fields,
// so white shows as (255, 255, 248) here while the file form is (248, 252, 248).
raster::Rgb32 screenColor(Pixel16 p) { return raster::rgb(p >> 8, (p >> 3) & 0xFFu, (p << 3) & 0xFFu); }

FrameBuffer::FrameBuffer() : pixels_(new Pixel16[kPixelCount]()), surface_(kWidth, kHeight) {}

void FrameBuffer::copyRect(const Pixel16* source, int sx, int sy, int dx, int dy, int w, int h, int stride) {
    noteWrite();
    if (stride == 0) stride = w;
    if (w == kWidth && stride == kWidth && sx == 0 && dx == 0 && h > 0) {
        // Whole rows on both sides are one run of memory: one move for all of them.
        std::memcpy(pixels_.get() + frameIndex(0, dy), sourceRow(source, sx, sy, 0, stride),
                    static_cast<std::size_t>(w) * h * sizeof(Pixel16));
        return;
    }
    for (int row = 0; row < h; ++row) {
        copyRow(sourceRow(source, sx, sy, row, stride), pixels_.get() + frameIndex(dx, dy + row), w);
    }
}

void FrameBuffer::copyRectKeyed(const Pixel16* source, int sx, int sy, int dx, int dy, int w, int h,
                                int stride) {
    noteWrite();
    if (stride == 0) stride = w;
    if (w <= 0 || h <= 0) return;
    copyKeyedRows(sourceRow(source, sx, sy, 0, stride), stride, pixels_.get() + frameIndex(dx, dy), w, h);
}

void FrameBuffer::blendRect(const Pixel16* source, int sx, int sy, int dx, int dy, int w, int h, int level,
                            int stride) {
    noteWrite();
    if (stride == 0) stride = w;
    if (w <= 0 || h <= 0) return;
    // Only a theme file from elsewhere can carry a level outside 0..255.
    const auto l = static_cast<std::int16_t>(std::clamp(level, 0, 255));
    blendRows(sourceRow(source, sx, sy, 0, stride), stride, pixels_.get() + frameIndex(dx, dy), w, h, l);
}

void FrameBuffer::clear() {
    noteWrite();
    std::fill_n(pixels_.get(), kPixelCount, Pixel16{0});
}

void FrameBuffer::present() {
    convertToScreen(pixels_.get(), surface_.pixels.data(), kPixelCount);
}

bool FrameBuffer::writeToFile(const std::string& path) const { return writeRawFrame(pixels_.get(), path); }

}  // namespace vnk::raster
