#pragma once

#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_state.h"
#include "base/random.h"
#include "core/theme/theme_file.h"
#include "tests/apps/quorvel/launcher_themes.h"
#include "platform/framework/win_app.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/kit_checker.h"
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
        ASSERT_TRUE(writeTheme(name, description, root));
    }
    void addPictureTheme(const std::string& name, const std::string& description, raster::Rgb32 sky,
                         const std::string& missing = {}) {
        ASSERT_TRUE(writePictureTheme(name, description, sky, missing));
    }

    // Opens the main dialog for the script, which ends it.
    int open(std::function<void(headless::DialogDriver&)> script) {
        backend.scriptDialog([this, script](headless::DialogDriver& d) {
            main = &d.dialog();
            script(d);
        });
        CLauncherDlg dialog(vnk::testing::kitChecker(), nullptr, &state);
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
