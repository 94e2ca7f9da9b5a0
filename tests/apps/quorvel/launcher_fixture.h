#pragma once

#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_state.h"
#include "base/random.h"
#include "core/theme/theme_file.h"
#include "platform/framework/win_app.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trash_folder.h"
#include "tests/support/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

namespace vnk::quorvel::testing {

// The application object as the program has it: named after its program file.
class TestApp : public framework::CWinApp {
public:
    TestApp() { m_pszAppName = "Quorvel"; }
};

// A game folder of its own for each test, the headless desktop and a fresh
// launcher state whose random source starts from the beginning, as at a
// start of the program.
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() { freshState(); }

    // The state as a new start of the program has it.
    void freshState() {
        state = LauncherState();
        state.randomPick = RandomPick([source = base::RuntimeRandom()]() mutable { return source.next(); });
    }

    // Themes/<name>/<name>.the holding a record with this description.
    void addTheme(const std::string& name, const std::string& description, const std::string& root = "Themes") {
        folder.makeFolder(root + "/" + name);
        theme::ThemeFileRecord record;
        theme::setFieldText(record.description, description);
        ASSERT_TRUE(theme::writeThemeFile(root + "/" + name + "/" + name + ".the", record));
    }

    // A theme whose background is one colour, in sky.raw beside it; with
    // `missing` the theme names that picture too, and it is not there.
    void addPictureTheme(const std::string& name, const std::string& description, raster::Rgb32 sky,
                         const std::string& missing = {}) {
        folder.write("Themes/" + name + "/sky.raw", skyBytes(sky));
        theme::ThemeFileRecord record = theme::emptyRecord();
        theme::setFieldText(record.themeFile, name + ".the");
        theme::setFieldText(record.background, "sky.raw");
        if (!missing.empty()) theme::setFieldText(record.gameWindow, missing);
        theme::setFieldText(record.description, description);
        ASSERT_TRUE(theme::writeThemeFile("Themes/" + name + "/" + name + ".the", record));
    }

    // A background picture of one colour, as a .raw file holds it.
    static std::string skyBytes(raster::Rgb32 sky) {
        std::string pixels;
        for (int i = 0; i < 320 * 240; ++i) {
            pixels += static_cast<char>(raster::redOf(sky));
            pixels += static_cast<char>(raster::greenOf(sky));
            pixels += static_cast<char>(raster::blueOf(sky));
        }
        return pixels;
    }

    // Opens the main dialog for the script, which ends it.
    int open(std::function<void(headless::DialogDriver&)> script) {
        backend.scriptDialog([this, script](headless::DialogDriver& d) {
            main = &d.dialog();
            script(d);
        });
        CLauncherDlg dialog(nullptr, &state);
        app.m_pMainWnd = &dialog;
        const int result = dialog.DoModal();
        app.m_pMainWnd = nullptr;
        return result;
    }

    std::string fileText(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(folder.path()) / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string themePath(const std::string& name, const std::string& root = "Themes") const {
        return folder.path() + "/" + root + "/" + name;
    }

    vnk::testing::TempFolder folder;
    // The player's settings, cache and trash lie in the test's own folder.
    vnk::testing::UserFolders home{folder.path() + "/home"};
    vnk::testing::TrashFolder trash{folder.path() + "/home/data"};
    headless::HeadlessBackend backend;
    TestApp app;
    LauncherState state;
    gui::Dialog* main = nullptr;  // the main dialog while it runs
};

}  // namespace vnk::quorvel::testing
