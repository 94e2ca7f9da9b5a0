#pragma once

#include <string>

namespace vnk::mendrit {

// Who made the editor and where to reach them, as the About box shows it.
// The addresses are the kit's (theme/kit_settings.h).
struct EditorSettings {
    std::string author;
    std::string email;
    std::string homePage;
};

inline constexpr const char* kDefaultAuthor = "Vornak Theme Kit team";

EditorSettings editorSettings();

}  // namespace vnk::mendrit
