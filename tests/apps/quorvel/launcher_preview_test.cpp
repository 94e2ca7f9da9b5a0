#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/preview_cache.h"

#include "tests/apps/quorvel/launcher_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace vnk::quorvel::testing {
namespace {

using headless::DialogDriver;
namespace fs = std::filesystem;

class LauncherPreviewTest : public LauncherTest {
protected:
    // Until the selected theme's preview is shown; it is never the last one's.
    static const raster::Surface& waitForPreview(DialogDriver& d) {
        while (!d.dialog().picture(IDC_PREVIEW)) d.waitForPosts();
        return *d.dialog().picture(IDC_PREVIEW);
    }
};

// Each theme shows its own screen as the core composes it, drawn off the
// window's thread; a theme whose picture is missing shows what can be drawn
// and a line saying what is not.
TEST_F(LauncherPreviewTest, EachThemeShowsItsScreenAndWhatCouldNotBeDrawn) {
    addPictureTheme("Alpha", "Red", raster::rgb(200, 0, 0));
    addPictureTheme("Beta", "Green", raster::rgb(0, 160, 0));
    addPictureTheme("Gamma", "Blue", raster::rgb(0, 0, 220), "gone.raw");
    std::map<std::string, raster::Surface> expected;
    for (const char* name : {"Alpha", "Beta", "Gamma"}) expected[name] = composedScreen(name);
    ASSERT_NE(expected["Alpha"].pixels, expected["Beta"].pixels);

    const struct Case {
        int position;
        const char* name;
        const char* note;
    } cases[] = {
        {0, "Alpha", ""},
        {2, "Gamma", "Not drawn: game window gone.raw (no such file)"},
        {1, "Beta", ""},
        {0, "Alpha", ""},  // back again: from the shelf
    };
    open([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (d.dialog().listSelection(IDC_THEME_LIST) != c.position) d.select(IDC_THEME_LIST, c.position);
            EXPECT_EQ(waitForPreview(d).pixels, expected[c.name].pixels);
            EXPECT_EQ(d.dialog().text(IDC_PREVIEW_NOTE), c.note);
            EXPECT_EQ(d.dialog().text(IDC_PREVIEW), std::string("Preview of ") + c.name);
        }
        d.click(IDC_QUIT);
    });
}

// A preview is kept between runs and shown from the cache while the theme
// file and its pictures stay as they were; a changed picture is drawn anew.
TEST_F(LauncherPreviewTest, ThePreviewIsKeptUntilAPictureChanges) {
    addPictureTheme("Alpha", "Red", raster::rgb(200, 0, 0));
    const raster::Surface red = composedScreen("Alpha");
    const auto run = [&] {
        raster::Surface shown;
        open([&](DialogDriver& d) {
            shown = waitForPreview(d);
            d.click(IDC_QUIT);
        });
        return shown;
    };
    EXPECT_EQ(run().pixels, red.pixels);
    const PreviewCache cache(PreviewCache::defaultFolder());
    EXPECT_TRUE(fs::exists(cache.entryPath(themePath("Alpha"))));

    // Other pixels, the same size and time: the kept preview is taken.
    const fs::file_time_type time = fs::last_write_time("Themes/Alpha/sky.raw");
    folder.write("Themes/Alpha/sky.raw", skyBytes(raster::rgb(0, 0, 200)));
    fs::last_write_time("Themes/Alpha/sky.raw", time);
    const raster::Surface blue = composedScreen("Alpha");
    EXPECT_EQ(run().pixels, red.pixels);

    fs::last_write_time("Themes/Alpha/sky.raw", time + std::chrono::seconds(5));
    EXPECT_EQ(run().pixels, blue.pixels);
}

}  // namespace
}  // namespace vnk::quorvel::testing
