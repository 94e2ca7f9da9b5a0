/*
 * Tests the preview composition: renderPreview over a theme, drawPiece, and composeScene with the
 * layer it keeps between frames. Results are checked by probe pixels, by text read back through
 * the identity font, by colour counts and by comparison with a composition from scratch. The
 * fixture writes a font whose glyphs are told apart and an info panel that is transparent apart
 * from its two corner pixels, and gives each theme picture one colour, so a count of each colour
 * shows what drew it. The kept-layer tests change one thing at a time, including undo and redo
 * through the editor's history and writes to the frame between compositions. Each of three
 * compositions after a change must equal the frame that a new EditorObjects composes.
 */
#include "core/scene/preview_renderer.h"

#include "apps/mendrit/document/editor_objects.h"
#include "tests/support/preview_fixture.h"

#include <functional>
#include <memory>
#include <utility>

namespace vnk::testing {
namespace {

using raster::Pixel16;

// Distinct colours, so that a count of each tells which source drew a pixel; the two info colours
// mark the panel's first and last pixels.
constexpr Pixel16 kFont = 0xFFE0;
constexpr Pixel16 kShadow = 0x0013;
constexpr Pixel16 kBackground = 0x4208;
constexpr Pixel16 kWindow = 0xFFFF;
constexpr Pixel16 kInfoTopLeft = 0xF800;
constexpr Pixel16 kInfoBottomRight = 0x07E0;

// Each step of 0x0841 adds 1 to red and blue and 2 to green, so kinds 0 to 6 take colours from
// 0x1000 to 0x4186. All are distinct, non-zero and unlike the fixture's other colours.
Pixel16 blockColour(int kind) { return static_cast<Pixel16>(0x1000 + kind * 0x0841); }

// A game folder whose font tells glyphs apart and whose info panel is see-through
// but for its two corners, with the editor's objects on a headless window.
class PreviewRendererTest : public PreviewTest, public gui::MainWindowProc {
protected:
    PreviewRendererTest() {
        writeBytes("graphics/font.raw", rawBytes(identitySheet()));
        // A 70 x 96 panel of black. The probes find it at x 229 to 298 and y 20 to 115, with only
        // its first and last pixels coloured.
        std::vector<Pixel16> info(70 * 96, 0);
        info.front() = kInfoTopLeft;
        info.back() = kInfoBottomRight;
        writeBytes("graphics/gameinfo.raw", rawBytes(info));
        objects = std::make_unique<mendrit::EditorObjects>();

        gui::MainWindowDesc desc;
        desc.clientWidth = 640;
        desc.clientHeight = 310;
        window = gui::createMainWindow(desc, *this);
        client = dynamic_cast<headless::HeadlessMainWindow*>(window.get());
        // Hands the headless window to the editor objects, so that rendering can show the frame on
        // it.
        objects->window = window.get();

        theme::Theme& theme = objects->theme;
        theme.setFontColor(kFont);
        theme.setFontShadowColor(kShadow);
        theme.setUseFontShadow(1);
        // Each picture keeps the size the theme already has, but every pixel takes one colour.
        theme.setBackgroundPixels(std::vector<Pixel16>(theme.backgroundPixels().size(), kBackground));
        theme.setGameWindowPixels(std::vector<Pixel16>(theme.gameWindowPixels().size(), kWindow));
        for (int kind = 0; kind < 7; ++kind) {
            // 100 pixels make one 10 x 10 cell; index 55 lies at row 5, column 5, which the probes
            // check as (x0 + 5, y0 + 5).
            std::vector<Pixel16> block(100, blockColour(kind));
            block[55] = 0;  // blocks are opaque: their black shows too
            theme.setBlockPixels(kind, block);
        }
    }

    Pixel16 at(int x, int y) const { return objects->frame.pixels()[y * 320 + x]; }
    int count(Pixel16 value) const {
        return static_cast<int>(std::count(objects->frame.pixels(), objects->frame.pixels() + 76800, value));
    }
    // Reads length glyphs at 10-pixel steps from (x, y), with kFont as the glyph colour.
    std::string textAt(int x, int y, std::size_t length) const {
        std::string seen;
        for (std::size_t i = 0; i < length; ++i) {
            seen += readIdentityGlyph(objects->frame.pixels(), x + 10 * static_cast<int>(i), y, kFont);
        }
        return seen;
    }
    // Counts the filled cells in the shape's size x size square, which is how many cells a drawn
    // piece of that kind covers.
    int cells(int kind) const {
        const theme::PieceShape& shape = objects->theme.shape(kind);
        int n = 0;
        for (int i = 0; i < shape.size; ++i) {
            for (int j = 0; j < shape.size; ++j) n += shape.isBlock(i, j);
        }
        return n;
    }

    // The frame a composition from scratch gives for the theme as it is now.
    std::vector<Pixel16> freshFrame(const scene::PreviewScene& scene) const {
        // Copies the record, the names and every picture into a new EditorObjects, so nothing kept
        // by objects' earlier compositions can reach the expected frame.
        const theme::Theme& theme = objects->theme;
        mendrit::EditorObjects fresh;
        fresh.theme.setRecord(theme.record());
        fresh.theme.names = theme.names;
        fresh.theme.setBackgroundPixels(theme.backgroundPixels());
        fresh.theme.setGameWindowPixels(theme.gameWindowPixels());
        for (int kind = 0; kind < 7; ++kind) fresh.theme.setBlockPixels(kind, theme.shape(kind).blockPixels);
        scene::composeScene(fresh, scene);
        return std::vector<Pixel16>(fresh.frame.pixels(), fresh.frame.pixels() + 76800);
    }

    // Composes three times over the kept layer; each must show what a fresh composition shows.
    void expectFreshFrames(const scene::PreviewScene& scene) {
        // The expected frame is made once, before any composition over the kept layer.
        const std::vector<Pixel16> expected = freshFrame(scene);
        for (int frame = 0; frame < 3; ++frame) {
            // The second and third compositions run over whatever the one before them kept.
            scene::composeScene(*objects, scene);
            // Read without a write: a write would make the next composition start afresh.
            const Pixel16* shown = std::as_const(objects->frame).pixels();
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), shown)) << "frame " << frame;
        }
    }

    // A change as the editor's commands make it: one step of the undo history.
    void inStep(const std::function<void()>& change) {
        // The step lives until change returns, so the whole change is recorded as one undo step.
        mendrit::UndoStep step(*objects, "change");
        change();
    }

    std::unique_ptr<mendrit::EditorObjects> objects;
    std::unique_ptr<gui::MainWindow> window;
    headless::HeadlessMainWindow* client = nullptr;
};

// With no picture named the frame stays black in all 76800 pixels, and the settings text shows the
// transparency, 128.
TEST_F(PreviewRendererTest, NothingNamedLeavesTheFrameBlackAndListsTheSettings) {
    renderPreview(*objects);
    EXPECT_EQ(count(0), 76800);
    EXPECT_EQ(client->client().at(160, 120), raster::kBlack);
    EXPECT_TRUE(client->hasText("Window Transparency Level: 128"));
}

TEST_F(PreviewRendererTest, GameWindowOverBlackShowsTheSixPanelsInfoAndTexts) {
    // Only the game window is named, so the panels blend white over black.
    objects->theme.names.gameWindow = "window.raw";
    renderPreview(*objects);

    const Pixel16 blended = 0x7BEF;  // white at 128 over black
    struct Probe {
        int x, y;
        Pixel16 expected;
    };
    // Each probe sits on a panel edge or just past it. The playing field spans x 110 to 209 and y
    // 20 to 219, Score spans x 8 to 89 and y 150 to 179, Time spans y 190 to 219, and the info
    // panel covers x 229 to 298 over the blend.
    const Probe probes[] = {
        {110, 20, blended},
        {209, 219, blended},
        {109, 20, 0},
        {210, 219, 0},  // playing field
        {298, 218, blended},
        {298, 219, 0},  // "Lines" and "Level"
        {229, 126, blended},
        {298, 167, blended},
        {229, 125, 0},  // "Next"
        {8, 150, blended},
        {89, 179, blended},
        {90, 179, 0},
        {7, 150, 0},  // "Score"
        {8, 190, blended},
        {89, 219, blended},
        {8, 189, 0},
        {8, 220, 0},  // "Time"
        {229, 20, kInfoTopLeft},
        {230, 20, blended},
        {298, 115, kInfoBottomRight},  // information on top
        {299, 20, 0},
        {228, 20, 0},
    };
    for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.x << "," << p.y;

    EXPECT_EQ(textAt(230, 179, 5), "Lines");
    EXPECT_EQ(textAt(230, 188, 2), "21");
    EXPECT_EQ(textAt(230, 200, 5), "Level");
    EXPECT_EQ(textAt(230, 209, 1), "2");
    EXPECT_EQ(textAt(244, 127, 4), "Next");
    EXPECT_EQ(textAt(9, 151, 5), "Score");
    EXPECT_EQ(textAt(8, 165, 5), "36500");
    EXPECT_EQ(textAt(9, 191, 4), "Time");
    EXPECT_EQ(textAt(9, 205, 8), "00:01:34");
    // The kFont count equals the total number of glyphs read, 39, which ties every font-coloured
    // pixel to one of the texts above.
    EXPECT_EQ(count(kFont), 5 + 2 + 5 + 1 + 4 + 5 + 5 + 4 + 8);
    EXPECT_GT(count(kShadow), 0);
    // Without a blocks picture, not even the Next box draws a block.
    EXPECT_EQ(count(blockColour(3)), 0);  // no blocks picture named

    // What the window shows is the frame in screen colours.
    EXPECT_EQ(client->client().at(230, 20), raster::screenColor(blended));
    EXPECT_EQ(client->client().at(229, 20), raster::screenColor(kInfoTopLeft));
}

TEST_F(PreviewRendererTest, LevelZeroKeepsTheBackgroundUnderThePanelsButDrawsInfoAndTexts) {
    theme::Theme& theme = objects->theme;
    theme.names.background = "sky.raw";
    theme.names.gameWindow = "window.raw";
    // Level 0 gives the panel no weight, so the background shows through as in the level-0 blend
    // case.
    theme.setWindowTransparency(0);
    theme.setUseFontShadow(0);
    renderPreview(*objects);
    EXPECT_EQ(at(110, 20), kBackground);
    EXPECT_EQ(at(298, 218), kBackground);
    EXPECT_EQ(at(229, 20), kInfoTopLeft);
    EXPECT_EQ(textAt(244, 127, 4), "Next");
    EXPECT_EQ(count(kShadow), 0);
    // Every pixel is background, font or one of the 2 info corners; with the shadow off, no shadow
    // pixel is drawn.
    EXPECT_EQ(count(kBackground) + count(kFont) + 2, 76800);
}

TEST_F(PreviewRendererTest, BlocksWithoutGameWindowDrawEightOpaquePiecesAndNoText) {
    theme::Theme& theme = objects->theme;
    theme.names.background = "sky.raw";
    theme.names.blocks = "blocks.raw";
    renderPreview(*objects);

    // The "Next" box holds kind 3.
    for (auto [x0, y0] : {std::pair{259, 142}, {269, 142}, {249, 152}, {259, 152}}) {
        EXPECT_EQ(at(x0, y0), blockColour(3)) << x0 << "," << y0;
        EXPECT_EQ(at(x0 + 9, y0 + 9), blockColour(3)) << x0 << "," << y0;
        EXPECT_EQ(at(x0 + 5, y0 + 5), 0) << x0 << "," << y0;
    }
    // The cells around the piece keep the background.
    EXPECT_EQ(at(249, 142), kBackground);
    EXPECT_EQ(at(279, 152), kBackground);
    EXPECT_EQ(at(259, 162), kBackground);

    // Every piece whole and none over another: each cell shows 99 block pixels.
    for (int kind = 0; kind < 7; ++kind) {
        EXPECT_EQ(count(blockColour(kind)), 99 * cells(kind) * (kind == 3 ? 2 : 1)) << "kind " << kind;
    }
    EXPECT_EQ(count(kFont), 0);
}

TEST_F(PreviewRendererTest, DrawPieceLooksOnlyAtTheShapesSquare) {
    theme::PieceShape& shape = objects->shapes[0];
    // Cells are stored in rows of 5, so indices 1 and 5 fall inside the 2 x 2 square, while 2 and
    // 10 fall outside it.
    shape.setSize(2);
    std::fill(std::begin(shape.cells), std::end(shape.cells), 0);
    shape.cells[0 * 5 + 1] = 1;  // inside the 2 x 2 square
    shape.cells[1 * 5 + 0] = 1;
    shape.cells[0 * 5 + 2] = 1;  // outside it
    shape.cells[2 * 5 + 0] = 1;
    // Drawn at (50, 60) with 10-pixel cells: row 0, column 1 lands at (60, 60) and row 1, column 0
    // at (50, 70).
    drawPiece(*objects, 0, 50, 60);
    EXPECT_EQ(count(blockColour(0)), 2 * 99);
    EXPECT_EQ(at(60, 60), blockColour(0));
    EXPECT_EQ(at(50, 70), blockColour(0));
    // Cell (0, 0) is empty, so its corner stays black.
    EXPECT_EQ(at(50, 60), 0);
}

TEST_F(PreviewRendererTest, RedrawingTheSameThemeGivesTheSameFrame) {
    // Without a background the panels must not blend again over the last picture.
    theme::Theme& theme = objects->theme;
    theme.names.gameWindow = "window.raw";
    theme.names.blocks = "blocks.raw";
    renderPreview(*objects);
    // A copy of the first frame, taken before the second render writes over it.
    const std::vector<Pixel16> first(objects->frame.pixels(), objects->frame.pixels() + 76800);
    renderPreview(*objects);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), objects->frame.pixels()));
}

// The layer the composition keeps (pictures, transparency, the game's settled
// blocks) must never show anything a composition from scratch would not.
TEST_F(PreviewRendererTest, KeptLayerGivesWhatAFreshCompositionGives) {
    theme::Theme& theme = objects->theme;
    theme.names.background = "sky.raw";
    theme.names.gameWindow = "window.raw";
    theme.names.blocks = "blocks.raw";
    // A level between 0 and 255, so the blend does not reduce to either picture alone.
    theme.setWindowTransparency(90);

    scene::PreviewScene scene;
    // Each entry holds a kind, x, y and a flag; settledBlocks marks the first three as settled.
    scene.blocks = {
        {0, 110, 210, false}, {1, 120, 210, false}, {2, 130, 200, false}, {3, 150, 20, false}, {3, 150, 190, true}};
    scene.settledBlocks = 3;
    scene.score = 120;
    scene.time = "00:00:07";

    // Blocks pictures hold 700 pixels each, the size these files must match.
    writeBytes("blocks2.raw", rawBytes(std::vector<Pixel16>(700, 0x7BEF)));
    writeBytes("green.raw", rawBytes(std::vector<Pixel16>(700, 0x07E0)));
    writeBytes("red.raw", rawBytes(std::vector<Pixel16>(700, 0xF800)));
    mendrit::UndoHistory& history = objects->history;
    // An empty history, so the undo and redo steps below count only the steps made here.
    history.clear(true);
    const struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first frames", [] {}},
        {"a piece locks",
         [&] {
             // Inserted at index 3 with settledBlocks raised to 4, so the new block joins the
             // settled ones and stays ahead of the moving block.
             scene.blocks.insert(scene.blocks.begin() + 3, {4, 140, 210, false}), ++scene.settledBlocks;
         }},
        {"the piece falls", [&] { scene.blocks.back().y -= 10; }},
        {"transparency", [&] { theme.setWindowTransparency(200); }},
        {"background pixels", [&] { theme.setBackgroundPixels(std::vector<Pixel16>(76800, 0x1234)); }},
        {"blocks picture", [&] { ASSERT_TRUE(theme.setBlocks("blocks2.raw")); }},
        {"no background", [&] { theme.names.background.clear(); }},
        {"lines cleared",
         [&] { scene.blocks.erase(scene.blocks.begin(), scene.blocks.begin() + 2), scene.settledBlocks -= 2; }},
        // Over a kept layer only what the last composition drew is put back:
        // whatever it drew and the next does not must go.
        {"the piece moves sideways", [&] { scene.blocks.back().x += 30; }},
        {"a piece over its ghost",
         [&] {
             // Pushes a kind 3 block at the last block's position, so the two overlap.
             scene.blocks.push_back({3, scene.blocks.back().x, scene.blocks.back().y, false});
         }},
        {"the piece leaves its ghost", [&] { scene.blocks.back().y -= 20; }},
        {"the font's colour", [&] { theme.setFontColor(0x07E0); }},
        {"the shadow", [&] { theme.setUseFontShadow(1), theme.setFontShadowColor(0xF800); }},
        {"a next piece",
         [&] {
             scene.pieces = {{6, 239, 140}};
         }},
        {"another next piece",
         [&] {
             scene.pieces = {{0, 249, 142}};
         }},
        {"figures grow", [&] { scene.score = 99999999, scene.lines = 1234; }},
        {"figures shrink", [&] { scene.score = 5, scene.lines = 1, scene.time = "1"; }},
        {"paused", [&] { scene.fieldLines = {"PAUSED"}; }},
        {"five lines",
         [&] {
             scene.fieldLines = {"Level 1", "", "Left Right", "", "Enter"};
         }},
        {"going on", [&] { scene.fieldLines.clear(); }},
        // Undo and redo put pictures back several steps apart, between frames.
        {"blocks green in a step", [&] { inStep([&] { ASSERT_TRUE(theme.setBlocks("green.raw")); }); }},
        {"music in a step", [&] { inStep([&] { ASSERT_TRUE(theme.setMusic("tune.mod")); }); }},
        {"blocks red in a step", [&] { inStep([&] { ASSERT_TRUE(theme.setBlocks("red.raw")); }); }},
        {"background in a step",
         [&] { inStep([&] { theme.setBackgroundPixels(std::vector<Pixel16>(76800, 0x5555)); }); }},
        {"window in a step", [&] { inStep([&] { theme.setGameWindowPixels(std::vector<Pixel16>(20000, 0x8410)); }); }},
        {"undo the window", [&] { history.undo(theme); }},
        {"undo twice more: red blocks and the background", [&] { history.undo(theme), history.undo(theme); }},
        {"undo the music and the green blocks", [&] { history.undo(theme), history.undo(theme); }},
        {"redo three steps", [&] { history.redo(theme), history.redo(theme), history.redo(theme); }},
        {"redo two more", [&] { history.redo(theme), history.redo(theme); }},
        {"the frame written between",
         [&] { objects->frame.copyRect(std::vector<Pixel16>(400, 0xF00F).data(), 0, 0, 50, 50, 20, 20, 20); }},
        {"the font drawn between", [&] { objects->font.drawText("WXYZ", 30, 30); }},
        {"the pixels handed out between",
         [&] { std::fill_n(objects->frame.pixels() + 320 * 100, 320, Pixel16{0xFFFF}); }},
    };
    // Changes build on one another, so each step starts from the state the previous one left.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        expectFreshFrames(scene);
    }
}

// Each kind of picture changed twice, with other changes between, then taken
// back two steps at a time and brought again: the theme and the screen show
// the picture of that step.
TEST_F(PreviewRendererTest, UndoAndRedoOfEachPictureShowWhatAFreshCompositionShows) {
    theme::Theme& theme = objects->theme;
    theme.names.background = "sky.raw";
    theme.names.gameWindow = "window.raw";
    theme.names.blocks = "blocks.raw";
    scene::PreviewScene scene;
    scene.blocks = {{0, 110, 210, false}, {5, 120, 210, false}, {2, 130, 100, false}};
    scene.settledBlocks = 2;
    mendrit::UndoHistory& history = objects->history;
    // The same picture-change-music-change sequence runs for each of the three picture kinds.
    for (const theme::PictureKind kind :
         {theme::PictureKind::Background, theme::PictureKind::GameWindow, theme::PictureKind::Blocks}) {
        const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
        SCOPED_TRACE(info.label);
        history.clear(true);
        // The files hold exactly pixelCount pixels, since a file of any other size is rejected.
        const auto pixelCount = static_cast<std::size_t>(info.pixelCount());
        writeBytes("first.raw", rawBytes(std::vector<Pixel16>(pixelCount, 0x07E0)));
        writeBytes("second.raw", rawBytes(std::vector<Pixel16>(pixelCount, 0xF800)));
        // For blocks it checks kind 6's pixel 99, the last of its 100.
        const auto holds = [&](Pixel16 colour) {
            return kind == theme::PictureKind::Background   ? theme.backgroundPixels()[0] == colour
                   : kind == theme::PictureKind::GameWindow ? theme.gameWindowPixels()[0] == colour
                                                            : theme.shape(6).blockPixels[99] == colour;
        };
        // Four steps. Two undos take back b.mod and the second picture, which leaves the first
        // one; two redos bring both back.
        inStep([&] { ASSERT_TRUE(theme.setPicture(kind, "first.raw")); });
        inStep([&] { ASSERT_TRUE(theme.setMusic("a.mod")); });
        inStep([&] { ASSERT_TRUE(theme.setPicture(kind, "second.raw")); });
        inStep([&] { ASSERT_TRUE(theme.setMusic("b.mod")); });
        expectFreshFrames(scene);
        history.undo(theme);
        history.undo(theme);
        EXPECT_TRUE(holds(0x07E0));
        expectFreshFrames(scene);
        history.redo(theme);
        history.redo(theme);
        EXPECT_TRUE(holds(0xF800));
        expectFreshFrames(scene);
    }
}

}  // namespace
}  // namespace vnk::testing
