#pragma once

#include <string>

namespace vnk::editor {

// Who made the editor and where to reach them, as the About box shows it.
// The addresses have defaults here and can be set from the environment:
// VNK_EDITOR_EMAIL and VNK_HOMEPAGE.
struct EditorSettings {
    std::string author;
    std::string email;
    std::string homePage;
};

inline constexpr const char* kDefaultAuthor = "Vornak Theme Kit team";
inline constexpr const char* kDefaultEmail = "themekit@vornak.example.org";
inline constexpr const char* kDefaultHomePage = "https://vornak.example.org/";

EditorSettings editorSettings();

}  // namespace vnk::editor
