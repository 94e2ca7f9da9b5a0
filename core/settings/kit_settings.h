#pragma once

#include <string>

namespace vnk::settings {

// Where the kit's makers can be reached, for both programs. The built-in
// addresses can be replaced from the environment.
inline constexpr const char* kDefaultHomePage = "https://vornak.example.org/";
inline constexpr const char* kDefaultEmail = "themekit@vornak.example.org";

// The home page: VNK_HOMEPAGE when it holds an http or https address, else
// the built-in one. Anything else could make the opener run a local file or
// program, so it is not taken.
std::string homePageAddress();

// The e-mail address: VNK_EDITOR_EMAIL when set and not empty, else the
// built-in one. It is only ever shown.
std::string emailAddress();

}  // namespace vnk::settings
