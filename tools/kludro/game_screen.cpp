#include "tools/kludro/game_screen.h"

#include "editor/document/editor_objects.h"
#include "editor/preview/preview_renderer.h"
#include "tools/kludro/falling_blocks.h"

namespace vnk::editor {

namespace {
// The playing field and the "Next" box of the preview's layout.
constexpr int kFieldX = 110;
constexpr int kFieldY = 20;
constexpr int kNextX = 249;
constexpr int kNextY = 132;
}  // namespace

std::vector<Pixel16> composeGameBackdrop(EditorObjects& objects) {
    // The composition draws sample pieces when the theme names blocks; the
    // game draws its own, so the name is put aside while it composes.
    std::string blocks;
    blocks.swap(objects.theme.names.blocks);
    renderPreview(objects);
    blocks.swap(objects.theme.names.blocks);
    const Pixel16* pixels = objects.frame.pixels();
    return {pixels, pixels + FrameBuffer::kWidth * FrameBuffer::kHeight};
}

void drawGameScreen(EditorObjects& objects, const std::vector<Pixel16>& backdrop, const FallingBlocks& game) {
    FrameBuffer& frame = objects.frame;
    frame.copyRect(backdrop.data(), 0, 0, 0, 0, FrameBuffer::kWidth, FrameBuffer::kHeight, 0);
    if (objects.theme.names.blocks.empty()) return;
    const auto drawBlock = [&](int column, int row, int kind) {
        frame.copyRect(objects.theme.shape(kind).blockPixels, 0, 0, kFieldX + 10 * column, kFieldY + 10 * row, 10, 10,
                       0);
    };
    for (int row = 0; row < FallingBlocks::kRows; ++row) {
        for (int column = 0; column < FallingBlocks::kColumns; ++column) {
            if (const int v = game.cell(column, row)) drawBlock(column, row, v - 1);
        }
    }
    game.forEachPieceCell(drawBlock);
    drawPiece(objects, game.nextPieceKind(), kNextX, kNextY);
}

}  // namespace vnk::editor
