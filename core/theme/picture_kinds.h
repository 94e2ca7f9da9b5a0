#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vnk::theme {

// The three pictures a theme names, with the one size each must have.
enum class PictureKind { Background, Blocks, GameWindow };

struct PictureKindInfo {
    PictureKind kind;
    std::string_view word;   // on command lines: "background", "blocks", "window"
    std::string_view label;  // for people: "background", "blocks picture", "game window"
    int width;
    int height;
    std::size_t field;  // the name field of the record (and long name) in record order


    std::size_t pixelCount() const { return static_cast<std::size_t>(width) * height; }
    std::size_t rawBytes() const { return pixelCount() * 3; }
};

inline constexpr std::array<PictureKindInfo, 3> kPictureKinds{{
    {PictureKind::Background, "background", "background", 320, 240, 1},
    {PictureKind::Blocks, "blocks", "blocks picture", 70, 10, 3},
    {PictureKind::GameWindow, "window", "game window", 100, 200, 2},
}};

constexpr const PictureKindInfo& pictureKindInfo(PictureKind kind) {
    return kPictureKinds[static_cast<std::size_t>(kind)];
}

// The picture a name field of the record names, if any.
constexpr std::optional<PictureKind> pictureKindOfField(std::size_t field) {
    for (const PictureKindInfo& info : kPictureKinds) {
        if (info.field == field) return info.kind;
    }
    return std::nullopt;
}

// The pictures in the order the record names them.
inline constexpr std::array<PictureKind, 3> kPicturesInRecordOrder{PictureKind::Background, PictureKind::GameWindow,
                                                                   PictureKind::Blocks};

constexpr std::optional<PictureKind> pictureKindNamed(std::string_view word) {
    for (const PictureKindInfo& info : kPictureKinds) {
        if (info.word == word) return info.kind;
    }
    return std::nullopt;
}

}  // namespace vnk::theme
