#pragma once

#include <string>
#include <string_view>

namespace vnk::gui {

class Window;

enum class Icon { None, Error, Warning };
enum class Buttons { Ok, YesNo };

// Classic button ids, so dialog code can compare with the numbers it knows.
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Window* owner = nullptr;  // nullptr: no owner window
};

// Modal; the first button is the default one.
Answer messageBox(const MessageBoxRequest& request);

inline Answer messageBox(Window* owner, std::string_view text, std::string_view caption,
                         Icon icon, Buttons buttons) {
    return messageBox(MessageBoxRequest{std::string(text), std::string(caption), icon, buttons, owner});
}

}  // namespace vnk::gui
