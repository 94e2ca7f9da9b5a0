/*
 * Implements the GUI backend for tests with no display. Each call that would ask the user takes
 * the next scripted answer from its own queue, in the order the answers were given, and records
 * what was shown so tests can read it back. A question with no scripted answer throws
 * ScriptExhausted instead of blocking. Background work is tracked under one mutex by a counter and
 * a task queue: workStarted raises the count, postToWindowThread queues a task and lowers it, and
 * runPostedWork drains the queue until nothing is running or queued.
 */
#include "platform/headless/headless_backend.h"

#include "base/files.h"
#include "base/process.h"
#include "platform/headless/headless_dialog.h"

namespace vnk::headless {

namespace {
std::string quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    // Only the last main window created is known here; its back pointer to this backend is
    // cleared.
    if (mainWindow_) mainWindow_->backend_ = nullptr;
}

// --- scripting ---------------------------------------------------------------------

void HeadlessBackend::answerMessageBox(gui::Answer answer) { answers_.push_back(answer); }
void HeadlessBackend::scriptDialog(DialogScript script) { dialogScripts_.push_back(std::move(script)); }
void HeadlessBackend::chooseFile(std::string path) { fileAnswers_.emplace_back(std::move(path)); }
// A cancel is queued as an empty optional in the same queue as paths, so the order of chooseFile
// and cancelFileChooser calls is the order the file dialogs receive them.
void HeadlessBackend::cancelFileChooser() { fileAnswers_.emplace_back(std::nullopt); }

void HeadlessBackend::chooseColor(std::optional<raster::Rgb32> color) { colorAnswers_.push_back(color); }

void HeadlessBackend::scriptExitCode(int code) {
    // The code is stored as a child that ignores its process record. It shares the queue with
    // scriptSpawn, so both kinds answer spawns in the order they were scripted.
    children_.push_back([code](const RecordedProcess&) { return code; });
}

void HeadlessBackend::scriptSpawn(std::function<int(const RecordedProcess&)> child) {
    children_.push_back(std::move(child));
}

void HeadlessBackend::scriptMainWindow(MainWindowScript script) { mainWindowScripts_.push_back(std::move(script)); }

MainWindowScript HeadlessBackend::takeMainWindowScript() {
    // With nothing queued this returns an empty std::function; calling that throws
    // std::bad_function_call.
    if (mainWindowScripts_.empty()) return nullptr;
    MainWindowScript script = std::move(mainWindowScripts_.front());
    mainWindowScripts_.pop_front();
    return script;
}

// Clears the records only; scripted answers still waiting stay queued, and mainWindow_ is kept.
void HeadlessBackend::clearRecords() {
    messageBoxes_.clear();
    dialogs_.clear();
    fileDialogs_.clear();
    colorDialogs_.clear();
    processes_.clear();
    helpShown_.clear();
    opened_.clear();
    busyWork_.clear();
}

void HeadlessBackend::runBusy(gui::Window* owner, const std::string& what, const std::function<void()>& work) {
    busyWork_.push_back(what);
    // Records the progress text first, then leaves the running itself to gui::Backend's runBusy.
    gui::Backend::runBusy(owner, what, work);
}

// Builds one message naming every non-empty queue. For example, two unused answers and one unused
// dialog script give "scripted but never used: 2 message-box answer(s), 1 dialog script(s)".
void HeadlessBackend::expectScriptUsedUp() const {
    std::string left;
    auto count = [&left](std::size_t n, const char* what) {
        if (n > 0) left += (left.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    count(answers_.size(), "message-box answer(s)");
    count(dialogScripts_.size(), "dialog script(s)");
    count(fileAnswers_.size(), "file-chooser answer(s)");
    count(colorAnswers_.size(), "colour-dialog answer(s)");
    count(children_.size(), "scripted spawn(s)");
    count(mainWindowScripts_.size(), "main-window script(s)");
    if (!left.empty()) throw std::logic_error("scripted but never used: " + left);
}

// --- Backend -----------------------------------------------------------------------

gui::Answer HeadlessBackend::messageBox(const gui::MessageBoxRequest& request) {
    // An OK box reports Ok and consumes no scripted answer; only Yes/No boxes take one.
    gui::Answer answer = gui::Answer::Ok;
    if (request.buttons == gui::Buttons::YesNo) {
        if (answers_.empty()) {
            throw ScriptExhausted("message box " + quoted(request.text) + " (caption " + quoted(request.caption) +
                                  ") asks Yes or No and no answer was scripted");
        }
        answer = answers_.front();
        answers_.pop_front();
        // A scripted Ok or Cancel here is a mistake in the script, so it is reported as
        // logic_error, not ScriptExhausted.
        if (answer != gui::Answer::Yes && answer != gui::Answer::No) {
            throw std::logic_error("message box " + quoted(request.text) +
                                   " has only Yes and No; the script answered something else");
        }
    }
    messageBoxes_.push_back(RecordedMessageBox{request, answer});
    return answer;
}

std::unique_ptr<gui::MainWindow> HeadlessBackend::createMainWindow(const gui::MainWindowDesc& desc,
                                                                   gui::MainWindowProc& proc) {
    auto window = std::make_unique<HeadlessMainWindow>(*this, desc, proc);
    // mainWindow_ is set before onCreate runs, so tests can already reach the window through
    // mainWindow() from inside onCreate. A second window replaces the pointer.
    mainWindow_ = window.get();
    proc.onCreate(*window);
    return window;
}

int HeadlessBackend::runDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* owner, gui::DialogProc& proc) {
    RecordedDialog record;
    record.name = dialogTemplate.name;
    record.caption = dialogTemplate.caption;
    record.owner = owner;
    // The record is pushed first, and the dialog gets the vector plus an index instead of a
    // pointer. A dialog opened from this one pushes onto dialogs_ and may move its elements, but
    // the index stays valid.
    dialogs_.push_back(std::move(record));
    HeadlessDialog dialog(dialogTemplate, proc, dialogs_, dialogs_.size() - 1);
    // init runs before any script is taken, so a dialog that ends during init consumes no script.
    dialog.init();
    if (!dialog.ended()) {
        const std::string what = "dialog " + quoted(dialogTemplate.name) + " (caption " +
                                 quoted(dialogTemplate.caption) + ")";
        if (dialogScripts_.empty()) throw ScriptExhausted(what + " opened and no script was given to run it");
        DialogScript script = std::move(dialogScripts_.front());
        dialogScripts_.pop_front();
        DialogDriver driver(dialog);
        script(driver);
        // The user is done; the dialog's own work may still be finishing.
        driver.waitFor([&] { return dialog.ended(); });
        // Still open after both the script and the timer wait counts as a test error.
        if (!dialog.ended()) throw ScriptExhausted(what + " is still open after its script ended");
    }
    // onDestroy and finish run for every dialog, whether scripted or ended in init; the result is
    // read only after finish.
    proc.onDestroy(dialog);
    dialog.finish();
    return dialog.result();
}

std::optional<raster::Rgb32> HeadlessBackend::askColor(gui::Window*, raster::Rgb32 initial) {
    // The queue is checked before anything is recorded, so a missing answer leaves colorDialogs_
    // unchanged.
    if (colorAnswers_.empty()) throw ScriptExhausted("colour dialog opened and no colour or cancel was scripted");
    const std::optional<raster::Rgb32> chosen = colorAnswers_.front();
    colorAnswers_.pop_front();
    colorDialogs_.push_back(initial);
    return chosen;
}

std::optional<std::string> HeadlessBackend::askOpenFileName(gui::Window* owner, const gui::FileFilter& filter,
                                                            const std::string& startFolder,
                                                            const std::string& initialName) {
    if (fileAnswers_.empty()) {
        throw ScriptExhausted("file chooser (" + quoted(filter.description) + " in " + quoted(startFolder) +
                              ") opened and no file or cancel was scripted");
    }
    std::optional<std::string> chosen = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    // Anything not starting with '/', the empty string included, is joined with base::joinPath to
    // the current directory at the time of asking. For example, "a.mod" asked from /tmp/w becomes
    // /tmp/w/a.mod.
    if (chosen && (chosen->empty() || chosen->front() != '/'))
        chosen = base::joinPath(base::currentDirectory(), *chosen);
    fileDialogs_.push_back(RecordedFileDialog{filter, startFolder, initialName, owner, chosen});
    return chosen;
}

std::optional<std::string> HeadlessBackend::askSaveFileName(gui::Window* owner, const gui::FileFilter& filter,
                                                            const std::string& startFolder,
                                                            const std::string& initialName) {
    // Open and save draw from the one queue of file answers in call order. The record pushed by
    // askOpenFileName is then marked as a save.
    std::optional<std::string> chosen = askOpenFileName(owner, filter, startFolder, initialName);
    fileDialogs_.back().save = true;
    return chosen;
}

void HeadlessBackend::showHelp(gui::Window*, const std::string& helpFile) {
    helpShown_.push_back(helpFile);
    // The empty page keeps helpPages_ one-to-one with helpShown_, and "" there means the file as
    // it stands.
    helpPages_.emplace_back();
}

void HeadlessBackend::showHelpPage(gui::Window*, const std::string& helpFile, const std::string& page) {
    helpShown_.push_back(helpFile);
    helpPages_.push_back(page);
}

void HeadlessBackend::shellOpen(gui::Window*, const std::string& target) { opened_.push_back(target); }

int HeadlessBackend::spawnAndWait(const std::string& program, const std::vector<std::string>& args) {
    // Recorded before it runs, so a scripted child sees itself in processes().
    processes_.push_back(RecordedProcess{program, args, base::currentDirectory(), -1});
    const std::size_t index = processes_.size() - 1;
    int result = -1;
    if (!children_.empty()) {
        std::function<int(const RecordedProcess&)> child = std::move(children_.front());
        children_.pop_front();
        // The record is copied before the child runs, because the child may itself spawn and push
        // onto processes_, which can move its elements. The result is then written back by index.
        const RecordedProcess process = processes_[index];
        result = child(process);
    } else {
        // With nothing scripted the real program runs, and this call waits for it to finish.
        result = base::spawnAndWaitNow(program, args);
    }
    processes_[index].result = result;
    return result;
}

void HeadlessBackend::workStarted() {
    // Counts background work in flight; runPostedWork keeps waiting while the count is above zero
    // and the queue is empty.
    const std::lock_guard lock(postedMutex_);
    ++workRunning_;
}

void HeadlessBackend::postToWindowThread(std::function<void()> task) {
    {
        const std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(task));
        // Each post ends one piece of work. The count never drops below zero, so a post with no
        // matching workStarted just queues its task.
        if (workRunning_ > 0) --workRunning_;
    }
    // Notified after the lock is released. This wakes runPostedWork to take the task, or to see
    // that all work has ended.
    postedChanged_.notify_all();
}

void HeadlessBackend::runPostedWork() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(postedMutex_);
            postedChanged_.wait(lock, [this] { return workRunning_ == 0 || !posted_.empty(); });
            // Reached empty only when no work is running, so the loop ends once nothing is queued
            // or in flight.
            if (posted_.empty()) return;
            task = std::move(posted_.front());
            posted_.pop_front();
        }
        // The task runs with the lock released, so it can post or start more work, which this loop
        // then also waits for. For example, after two workStarted calls and one post, the count is
        // 1: the task runs and the loop waits for the second post.
        task();
    }
}

}  // namespace vnk::headless
