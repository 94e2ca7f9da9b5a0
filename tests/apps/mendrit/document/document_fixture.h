#pragma once

#include "apps/mendrit/document/editor_objects.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vnk::testing {

// A game folder in a fresh temporary folder (made current) with the two
// shipped pictures, the headless backend and the editor's objects built there.
class DocumentTest : public ::testing::Test {
public:
    // A message box as shown: text, caption, icon and buttons.
    struct Box {
        std::string text;
        std::string caption;
        gui::Icon icon;
        gui::Buttons buttons;
        bool operator==(const Box&) const = default;
    };

protected:
    DocumentTest() {
        writeRaw("graphics/font.raw", 16000, 0, 0, 0);
        writeRaw("graphics/gameinfo.raw", 6720, 0, 0, 0);
        std::filesystem::create_directories("themes");
        objects = std::make_unique<mendrit::EditorObjects>();
        backend.clearRecords();
    }

    theme::Theme& theme() { return objects->theme; }

    // The boxes shown so far; every one has no owner window.
    std::vector<Box> boxes() const {
        std::vector<Box> out;
        for (const auto& shown : backend.messageBoxes()) {
            EXPECT_EQ(shown.request.owner, nullptr);
            out.push_back({shown.request.text, shown.request.caption, shown.request.icon, shown.request.buttons});
        }
        return out;
    }
    static Box errorBox(std::string text) { return {std::move(text), "Error", gui::Icon::Error, gui::Buttons::Ok}; }

    TempFolder folder;
    std::string game = std::filesystem::current_path().string();
    headless::HeadlessBackend backend;
    std::unique_ptr<mendrit::EditorObjects> objects;
};

inline void PrintTo(const DocumentTest::Box& box, std::ostream* os) {
    *os << "{\"" << box.text << "\", \"" << box.caption << "\", icon " << static_cast<int>(box.icon) << ", buttons "
        << static_cast<int>(box.buttons) << "}";
}

}  // namespace vnk::testing
