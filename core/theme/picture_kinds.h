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

    std::size_t pixelCount() const { return static_cast<std::size_t>(width) * height; }
    std::size_t rawBytes() const { return pixelCount() * 3; }
};

inline constexpr std::array<PictureKindInfo, 3> kPictureKinds{{
    {PictureKind::Background, "background", "background", 320, 240},
    {PictureKind::Blocks, "blocks", "blocks picture", 70, 10},
    {PictureKind::GameWindow, "window", "game window", 100, 200},
}};

constexpr const PictureKindInfo& pictureKindInfo(PictureKind kind) {
    return kPictureKinds[static_cast<std::size_t>(kind)];
}

constexpr std::optional<PictureKind> pictureKindNamed(std::string_view word) {
    for (const PictureKindInfo& info : kPictureKinds) {
        if (info.word == word) return info.kind;
    }
    return std::nullopt;
}

}  // namespace vnk::theme
