/*
 * Builds the About box's text, a fixed version line and greeting around the author, e-mail and
 * home page taken from the editor settings, and shows it as a message box with no owner window, no
 * icon and only OK.
 */
#include "apps/mendrit/shell/about_box.h"

#include "apps/mendrit/shell/editor_settings.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

std::string aboutText(const EditorSettings& settings) {
    return "Vornak Theme Editor v. 2.00\n"
           "\n"
           "Programmed by: " + settings.author + "\n"
           "E-Mail: " + settings.email + "\n"
           "\n"
           "Visit our homepage at\n" +
           settings.homePage + "\n"
           "\n"
           "All comments are welcome!";
}

void showAboutBox() {
    gui::messageBox(nullptr, aboutText(editorSettings()), "About VNK Theme Editor", gui::Icon::None, gui::Buttons::Ok);
}

}  // namespace vnk::mendrit
