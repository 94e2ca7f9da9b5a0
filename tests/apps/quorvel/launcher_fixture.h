#pragma once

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
};

}  // namespace vnk::quorvel::testing
