/*
 * Reads a headerless .raw picture through the platform's file reader and turns each failure into
 * one line of text in `error`, never a message box. The bytes come back only when the file holds
 * exactly pixelCount pixels of three bytes each.
 */
#include "core/raster/raw_picture_file.h"

#include "platform/system/file_io.h"

namespace vnk::editor {

std::optional<std::vector<unsigned char>> readRawPictureQuietly(const std::string& path,
                                                                std::size_t pixelCount,
                                                                std::string& error) {
    const std::size_t wanted = pixelCount * 3;
    const platform::FileContents file = platform::readFileBytes(path, wanted);
    switch (file.status) {
    case platform::ReadStatus::Ok:
        break;
    case platform::ReadStatus::Missing:
        error = "cannot open " + path + ": no such file";
        return std::nullopt;
    case platform::ReadStatus::NotAFile:
    case platform::ReadStatus::CannotOpen:
        error = "cannot open " + path;
        return std::nullopt;
    case platform::ReadStatus::ReadFailed:
        error = "cannot read " + path;
        return std::nullopt;
    }
    // Longer and shorter files are both refused. The message says the file is longer, or gives a
    // short file's size, as in "300 bytes expected, found 297".
    if (file.longer || file.bytes.size() != wanted) {
        error = path + " is not a picture of " + std::to_string(pixelCount) + " pixels (" +
                std::to_string(wanted) + " bytes expected" +
                (file.longer ? ", the file is longer)" : ", found " + std::to_string(file.bytes.size()) + ")");
        return std::nullopt;
    }
    return std::vector<unsigned char>(file.bytes.begin(), file.bytes.end());
}

}  // namespace vnk::editor
