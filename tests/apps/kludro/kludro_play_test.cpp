// Playing the real Kludro.exe with input scripts: the name box, the hold, the
// player's own keys, the rows' flash, the end's summary and the scores file.
#include "apps/kludro/game_loop.h"
#include "apps/kludro/game_theme.h"
#include "base/files.h"
#include "core/game/controls.h"
#include "core/game/game_over_view.h"
#include "core/game/high_scores.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "tests/apps/kludro/program_fixture.h"

#include <functional>

namespace vnk::kludro {
namespace {

std::string text(const std::string& path) {
    const auto bytes = vnk::testing::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

class KludroPlayTest : public KludroProgramTest {
protected:
    KludroPlayTest() {
        writeFile("VNK.cfg", "fullscreen false\naudio false\n");
        std::string error;
        loaded = loadGameTheme("themes/Aurora/Aurora.the", objects, error);
        EXPECT_TRUE(loaded) << error;
    }

    // The script played in this process on the core's loop, as the game plays
    // it: the frames at its shots, by file name. `look` sees the session after
    // each frame.
    std::map<std::string, std::vector<std::uint8_t>> replay(
        const std::string& script, const std::function<void(int, const game::GameSession&)>& look = nullptr) {
        std::string error;
        const auto events = game::readInputScript(script, error, nullptr);
        EXPECT_TRUE(events) << error;
        GameLoop loop(objects, "Aurora", 1, "");
        loop.useSettingsFile(game::GameSettings::kFileName);
        game::GameSession& session = loop.session();
        std::map<std::string, std::vector<std::uint8_t>> shots;
        std::size_t next = 0;
        for (int f = 0; events && next < events->size(); ++f) {
            std::vector<std::string> files;
            for (; next < events->size() && (*events)[next].frame == f; ++next) {
                const game::ScriptEvent& e = (*events)[next];
                using Kind = game::ScriptEvent::Kind;
                if (e.kind == Kind::KeyDown || e.kind == Kind::KeyRepeat) session.keyDown(e.key, e.kind == Kind::KeyRepeat);
                if (e.kind == Kind::KeyUp) session.keyUp(e.key);
                if (e.kind == Kind::Shot) files.push_back(e.file);
            }
            session.advance(game::scriptedFrameMs(f));
            loop.compose();
            if (look) look(f, session);
            for (const std::string& file : files) {
                objects.frame.writeToFile("replayed.raw");
                shots[file] = vnk::testing::readBytes("replayed.raw");
            }
        }
        return shots;
    }

    // Every pixel the game-over view inks in the font's colour is in the shot.
    void expectInkAsDrawn(const std::string& shot, const game::GameOverView& view) {
        scene::composeScene(objects, scene::PreviewScene{});
        const std::vector<raster::Pixel16> under(objects.frame.pixels(), objects.frame.pixels() + 320 * 240);
        game::drawGameOver(objects, view);
        const raster::Pixel16 ink = objects.theme.record().fontColor;
        objects.frame.writeToFile("expected.raw");
        const auto expected = vnk::testing::readBytes("expected.raw");
        const auto shown = vnk::testing::readBytes(shot);
        ASSERT_EQ(shown.size(), expected.size()) << shot;
        int inked = 0;
        for (int i = 0; i < 320 * 240; ++i) {
            if (objects.frame.pixels()[i] != ink || under[static_cast<std::size_t>(i)] == ink) continue;
            ++inked;
            const auto at = static_cast<std::size_t>(i) * 3;
            ASSERT_TRUE(std::equal(&shown[at], &shown[at] + 3, &expected[at]))
                << shot << ": pixel " << i % 320 << ", " << i / 320;
        }
        EXPECT_GT(inked, 1000) << shot;
    }

    // A planned game that scores, started with Enter at frame 10; its last
    // drop ends it without clearing rows.
    ScoredGame plannedGame() {
        ScoredGame plan = planScoredGame(objects.shapes, 12);
        EXPECT_GT(plan.score, 0) << "the plan clears no row";
        EXPECT_NE(plan.clearingDrops.back(), plan.lastFrame) << "the last drop clears rows";
        plan.summary.playMs = scriptedPlayMs(10, plan.lastFrame);
        plan.script = "10 press return\n" + plan.script;
        return plan;
    }

    scene::ThemeScreen objects{settings::GameFolder(base::currentDirectory())};
    bool loaded = false;
};

std::string at(int frame, const std::string& what) { return std::to_string(frame) + " " + what + "\n"; }

TEST_F(KludroPlayTest, KeysOfTheLastMomentsNeverReachTheNameAndTheEndShowsTheGamesFigures) {
    ASSERT_TRUE(made && loaded);
    writeFile("Kludro.cfg", "name Tester\n");
    const ScoredGame game = plannedGame();
    const int end = game.lastFrame;
    // Drops and turns pressed on after the end, one held while the name box
    // opens (a second later) and repeated by the keyboard: none of them types.
    const int opens = end + 60;
    writeFile("name.txt", game.script + at(end + 2, "press space") + at(end + 4, "press x") + at(end + 6, "press z") +
                              at(end + 8, "press up") + at(end + 10, "press down") + at(end + 12, "down s") +
                              at(opens + 2, "repeat s") + at(opens + 4, "repeat s") + at(opens + 6, "up s") +
                              at(opens + 8, "shot box.raw") + at(opens + 10, "press return") +
                              at(opens + 20, "shot list.raw") + at(opens + 22, "end"));
    const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "name.txt"}});
    ASSERT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(result.errors, "");

    const std::string date = game::todaysDate();
    EXPECT_EQ(text("Kludro.scores"),
              std::to_string(game.score) + " Aurora\tTester\t" + std::to_string(game.lines) + "\t" + date + "\n");
    EXPECT_NE(text("Kludro.cfg").find("name Tester\n"), std::string::npos);

    // The box as it opened, "Enter to keep" under it, then the list; both
    // with the game's summary: pieces, lines by kind, pieces a second, time.
    game::GameOverView view;
    view.best = {game::ScoreEntry{game.score, "Tester", game.lines, date}};
    view.marked = 0;
    view.score = game.score;
    view.summary = game.summary;
    view.naming = true;
    view.name = "Tester";
    const std::vector<std::string> rows = game::gameOverRows(view);
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Your name Tester") + 1,
              std::find(rows.begin(), rows.end(), "Enter to keep"));
    expectInkAsDrawn("box.raw", view);
    view.naming = false;
    expectInkAsDrawn("list.raw", view);
}

TEST_F(KludroPlayTest, AScoresFileTheGameCannotReadWholeStaysAsItWasAndTheScreenSaysSo) {
    ASSERT_TRUE(made && loaded);
    const ScoredGame game = plannedGame();
    const int opens = game.lastFrame + 60;
    writeFile("play.txt", game.script + at(opens + 2, "shot box.raw") + at(opens + 4, "press return") +
                              at(opens + 10, "shot list.raw") + at(opens + 12, "end"));
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a damaged line", [this] { writeFile("Kludro.scores", "500 Aurora\n12 Sky\tname_with_underscore\n"); }},
        {"over 1 MiB", [this] { writeFile("Kludro.scores", std::string(game::HighScores::kFileLimit, '7') + " Sky\n"); }},
        {"a folder", [] { fs::create_directories("Kludro.scores/inside"); }},
    };
    for (const Case& c : cases) {
        fs::remove_all("Kludro.scores");
        c.make();
        const bool isFolder = fs::is_directory("Kludro.scores");
        const std::string before = isFolder ? "" : text("Kludro.scores");
        const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "play.txt"}});
        ASSERT_EQ(result.code, 1) << c.what << "\n" << result.errors;
        EXPECT_EQ(result.errors.rfind("Kludro.exe: scores not saved: ", 0), 0u) << c.what << "\n" << result.errors;
        if (isFolder) {
            EXPECT_TRUE(fs::is_directory("Kludro.scores/inside")) << c.what;
        } else {
            EXPECT_TRUE(text("Kludro.scores") == before) << c.what;
        }
        // "Scores not saved" from the name box on, over this run's list.
        game::GameOverView view;
        view.best = {game::ScoreEntry{game.score, "", game.lines, game::todaysDate()}};
        view.marked = 0;
        view.notSaved = true;
        view.summary = game.summary;
        view.naming = true;
        expectInkAsDrawn("box.raw", view);
        view.naming = false;
        expectInkAsDrawn("list.raw", view);
    }
}

TEST_F(KludroPlayTest, AHoldSwapsThePieceOnceAndSwapsBackAfterTheNext) {
    ASSERT_TRUE(made && loaded);
    writeFile("Kludro.cfg", "hold on\n");
    // Seed 1 brings kind 4, then 0, then 2. C puts 4 aside for 0; Shift at
    // once is refused; after 0 is dropped, C brings 4 back for 2.
    writeFile("hold.txt", "10 press return\n12 press c\n14 shot held.raw\n16 press shift\n18 shot refused.raw\n"
                          "20 press space\n22 press c\n24 shot back.raw\n26 end\n");
    const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "hold.txt"}});
    ASSERT_EQ(result.code, 1) << result.errors;
    struct Seen {
        int kind = -1, held = -1;
    };
    std::map<int, Seen> seen;
    const auto shots = replay("hold.txt", [&seen](int f, const game::GameSession& s) {
        seen[f] = {s.game().kind(), s.game().heldKind()};
    });
    EXPECT_EQ(seen[14].kind, 0);
    EXPECT_EQ(seen[14].held, 4);
    EXPECT_EQ(seen[18].kind, 0);  // the second hold of one piece is refused
    EXPECT_EQ(seen[18].held, 4);
    EXPECT_EQ(seen[24].kind, 4);
    EXPECT_EQ(seen[24].held, 2);
    // The game drew each of them so, the Hold panel with its piece included.
    for (const char* shot : {"held.raw", "refused.raw", "back.raw"}) {
        EXPECT_TRUE(vnk::testing::readBytes(shot) == shots.at(shot)) << shot;
    }
    EXPECT_TRUE(vnk::testing::readBytes("held.raw") != vnk::testing::readBytes("back.raw"));
}

TEST_F(KludroPlayTest, ARemappedKeyMovesThePieceAndTheOldKeyDoesNot) {
    ASSERT_TRUE(made && loaded);
    writeFile("Kludro.cfg", "key_left A\nkey_turn W\n");
    writeFile("keys.txt", "10 press return\n12 shot start.raw\n14 press left\n16 press up\n18 shot old.raw\n"
                          "20 press a\n22 press w\n24 shot new.raw\n26 end\n");
    const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "keys.txt"}});
    ASSERT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(fieldOf("start.raw"), fieldOf("old.raw"));
    EXPECT_NE(fieldOf("old.raw"), fieldOf("new.raw"));
    int column = -1;
    const auto shots = replay("keys.txt", [&column](int f, const game::GameSession& s) {
        if (f == 24) column = s.game().pieceColumn();
    });
    EXPECT_EQ(column, 2);  // one left of where kind 4 comes in
    EXPECT_TRUE(vnk::testing::readBytes("new.raw") == shots.at("new.raw"));
}

TEST_F(KludroPlayTest, ClearedRowsFlashAndTheNextPieceComesAfterTheFlash) {
    ASSERT_TRUE(made && loaded);
    const ScoredGame game = plannedGame();
    const int drop = game.clearingDrops.front();
    // Shots from the clearing drop on: lit, unlit, still no piece a frame
    // before the flash's end, the next piece once it is over.
    writeFile("flash.txt", game.script.substr(0, game.script.find("\n" + std::to_string(drop) + " press space\n") + 1) +
                               at(drop, "press space") + at(drop, "shot lit.raw") + at(drop + 3, "shot unlit.raw") +
                               at(drop + kFlashFrames - 2, "shot waiting.raw") +
                               at(drop + kFlashFrames, "shot next.raw") + at(drop + kFlashFrames + 2, "end"));
    const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "flash.txt"}});
    ASSERT_EQ(result.code, 1) << result.errors;
    // The field's top two rows, where a piece comes in.
    const auto top = [](const std::string& shot) {
        const std::vector<std::uint8_t> field = fieldOf(shot);
        return std::vector<std::uint8_t>(field.begin(), field.begin() + 20 * 100 * 3);
    };
    EXPECT_EQ(top("lit.raw"), top("waiting.raw"));
    EXPECT_NE(top("waiting.raw"), top("next.raw"));
    EXPECT_NE(fieldOf("lit.raw"), fieldOf("unlit.raw"));
    // Lit rows are brighter than the same rows unlit.
    long lit = 0, unlit = 0;
    for (std::uint8_t v : fieldOf("lit.raw")) lit += v;
    for (std::uint8_t v : fieldOf("unlit.raw")) unlit += v;
    EXPECT_GT(lit, unlit);
}

}  // namespace
}  // namespace vnk::kludro
