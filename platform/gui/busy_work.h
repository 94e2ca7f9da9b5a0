#pragma once

#include <functional>
#include <string>

namespace vnk::gui {

class Window;

// Work that can take long (judging media, drawing a preview, reading large
// files) runs off the window's thread: `work` runs on a thread of its own
// while the window's thread keeps painting, with a busy cursor and `what`
// ("Checking the theme...") shown as progress once it takes a while; the
// user's input waits until it is done. Returns when the work has ended.
void runBusy(Window* owner, const std::string& what, const std::function<void()>& work);

// From inside busy work: runs `call` on the window's thread (a question, a
// message box) and waits for it. Outside busy work it simply runs `call`.
void onWindowThread(const std::function<void()>& call);

}  // namespace vnk::gui
