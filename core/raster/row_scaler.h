#pragma once

#include "core/raster/picture.h"

#include <cstddef>
#include <vector>

namespace vnk::raster {

// Scales a picture fed one row at a time, top to bottom, so that a picture of
// hundreds of megapixels never stands whole in memory: each row is laid on
// black, spread over the output's columns, and added into the output rows it
// touches. Shrinking averages the area each output pixel covers; enlarging
// blends the two nearest pixels each way. Equal sizes copy.
class RowScaler {
public:
    RowScaler(int sourceWidth, int sourceHeight, int width, int height);

    // The next source row (sourceWidth pixels, straight alpha). Rows past
    // sourceHeight are ignored.
    void addRow(const Rgb32* row);
    int rowsAdded() const { return rowsAdded_; }
    // The output, opaque; rows no source row reached stay black.
    Picture result() const;

private:
    // Which source pixels make one output pixel, and by how much.
    struct Taps {
        int first = 0;
        std::size_t weightAt = 0;  // into weights
        int count = 0;
    };
    static void plan(int in, int out, std::vector<Taps>& taps, std::vector<float>& weights);

    int sourceWidth_;
    int sourceHeight_;
    int width_;
    int height_;
    int rowsAdded_ = 0;
    std::vector<Taps> columns_;
    std::vector<float> columnWeights_;
    std::vector<Taps> rows_;
    std::vector<float> rowWeights_;
    // For each source row, the output rows it feeds and the weight of each.
    std::vector<int> firstRowFed_;
    std::vector<float> spread_;  // one source row across the output's columns, three channels
    std::vector<float> sums_;    // the output, three channels a pixel
};

}  // namespace vnk::raster
