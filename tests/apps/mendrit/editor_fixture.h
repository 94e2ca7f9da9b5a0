#pragma once

#include "apps/mendrit/shell/editor_shell.h"
#include "base/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_main_window.h"
#include "tests/support/kit_checker.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vnk::mendrit::testing {

namespace fs = std::filesystem;
using headless::DialogDriver;
using headless::HeadlessBackend;
using headless::HeadlessMainWindow;

// A fresh game folder (its name has a blank, as users' folders do) made
// current for the test; the previous current directory comes back after.
// The editor's settings file goes to a configuration folder inside it, never
// the user's own.
class TempGameFolder : public vnk::testing::TempFolder {
public:
    TempGameFolder() : TempFolder("vnk editor") {
        if (const char* before = std::getenv("XDG_CONFIG_HOME")) configBefore_ = before;
        ::setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
    }
    ~TempGameFolder() {
        if (configBefore_) {
            ::setenv("XDG_CONFIG_HOME", configBefore_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    std::string configHome() const { return path() + "/config"; }

private:
    std::optional<std::string> configBefore_;
};

using vnk::testing::readBytes;
using vnk::testing::writeBytes;
using vnk::testing::writeRaw;

struct GameFolderFiles {
    bool font = true;
    bool gameInfo = true;
    bool editFiles = true;
};

inline void layOutGameFolder(const GameFolderFiles& files) {
    if (files.font) writeRaw("graphics/font.raw", 16000, 255, 255, 255);
    if (files.gameInfo) writeRaw("graphics/gameinfo.raw", 70 * 96, 0, 0, 0);
    if (files.editFiles) fs::create_directories("EditFiles");
    fs::create_directories("themes");
}

// The editor started in a fresh game folder, its main window open, on the
// headless backend; the start-up records are cleared.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        layOutGameFolder({});
        startupFolder = base::currentDirectory();
        shell = std::make_unique<EditorShell>(vnk::testing::kitChecker());
        ASSERT_TRUE(shell->openMainWindow());
        window = backend.mainWindow();
        ASSERT_NE(window, nullptr);
        backend.clearRecords();
    }

    theme::Theme& theme() { return shell->objects.theme; }

    // New with a name typed and OK pressed; the notice box answers itself.
    void createTheme(const std::string& name) {
        backend.scriptDialog([name](DialogDriver& d) {
            d.type(201, name);
            d.click(1);
        });
        ASSERT_TRUE(window->clickMenu(101));
    }

    // Save, answering Yes to its question.
    void saveTheme() {
        backend.answerMessageBox(gui::Answer::Yes);
        ASSERT_TRUE(window->clickMenu(102));
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : backend.messageBoxes()) texts.push_back(box.request.text);
        return texts;
    }

    TempGameFolder folder;
    std::string startupFolder;
    HeadlessBackend backend;
    std::unique_ptr<EditorShell> shell;
    HeadlessMainWindow* window = nullptr;
};

}  // namespace vnk::mendrit::testing
