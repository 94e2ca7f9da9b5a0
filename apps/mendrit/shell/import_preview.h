#pragma once

#include "core/raster/picture_import.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vnk::mendrit {

// What Import Picture brings in: the kind, the fit and the colour of Fit's bars.
struct ImportChoice {
    theme::PictureKind kind = theme::PictureKind::Background;
    raster::PictureFit fit = raster::PictureFit::Exact;
    raster::Rgb32 bars = raster::kBlack;
    bool operator==(const ImportChoice&) const = default;
};

// Makes the picture for the choice last asked on a thread of its own, so the
// window never waits for a large picture to be decoded: the dialog shows it
// when it is ready, and Import takes the one made. The last few are kept, so
// going back to a choice shows it at once.
class ImportPreview {
public:
    // The codec must be safe to use from another thread.
    ImportPreview(raster::PictureCodec& codec, std::string path);
    ~ImportPreview();  // waits for the picture being made
    ImportPreview(const ImportPreview&) = delete;
    ImportPreview& operator=(const ImportPreview&) = delete;

    void ask(const ImportChoice& choice);
    // The picture made for `choice`, once it is ready.
    std::shared_ptr<const raster::PictureImport> ready(const ImportChoice& choice);

private:
    struct Made {
        ImportChoice choice;
        std::shared_ptr<const raster::PictureImport> picture;
    };
    void work();

    raster::PictureCodec& codec_;
    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<ImportChoice> asked_;
    std::vector<Made> made_;  // the latest last
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace vnk::mendrit
