#pragma once

#include "platform/gui/backend.h"
#include "platform/headless/headless_main_window.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vnk::headless {

// Thrown when the program asks for an answer the test did not script; the
// test fails with this message instead of hanging.
class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordedMessageBox {
    gui::MessageBoxRequest request;
    gui::Answer answer = gui::Answer::Ok;
};

struct RecordedFileDialog {
    gui::FileFilter filter;
    std::string startFolder;
    std::string initialName;
    gui::Window* owner = nullptr;
    std::optional<std::string> chosen;  // nothing: cancelled
    bool save = false;                  // the save-file dialog
};

struct RecordedProcess {
    std::string program;
    std::vector<std::string> args;
    std::string workingFolder;
    int result = -1;
};

struct RecordedDialog {
    std::string name;
    std::string caption;
    gui::Window* owner = nullptr;
    int result = 0;
    std::vector<std::string> log;  // every command reaching the procedure: "command 201 EditChange", "syscommand 16"
    // What the user tried and the dialog would not take: 'type 201 "12a"', "click 3 (disabled)".
    std::vector<std::string> refused;
    std::map<int, std::string> texts;  // each control's text when the dialog ended
};

class HeadlessDialog;

// What a dialog script does: acts as the user in one running dialog.
class DialogDriver {
public:
    explicit DialogDriver(HeadlessDialog& dialog) : dialog_(dialog) {}

    // Focus moves to the box (focus notifications), its text is replaced,
    // one EditChange follows. A digits-only box refuses a text holding any
    // other character, and a read-only box every text: the box keeps its
    // text, nothing is sent, and the dialog records the refusal. In a
    // multi-line box a lone "\n" becomes "\r\n".
    // The text is UTF-8, as a desktop's boxes take Unicode; anything else
    // throws std::logic_error.
    void type(int id, std::string_view text);
    // Focus moves to it; a button sends ButtonClicked (check boxes toggle,
    // radio buttons check themselves and clear their group). A disabled
    // control takes neither clicks nor typing. Acting on a control the
    // dialog does not have, or on an ended dialog, throws std::logic_error.
    void click(int id);
    void pressEnter();           // the default button, unless a push button or a WantReturn edit has the focus
    void pressTab();             // focus to the next enabled tab stop; a radio group at its checked button
    void pressEscape();          // command 2
    void closeBox();             // command 2
    void focus(int id);          // focus change with its notifications
    void select(int id, int position);       // focus to the list, selection, ListSelChange
    void doubleClick(int id, int position);  // select, then ListDoubleClick
    void sysCommand(int id);                 // an item of the system menu (or Close) was picked
    // Files dragged from the desktop and dropped on the dialog; one that takes
    // no drops records the refusal.
    void dropFiles(const std::vector<std::string>& paths);
    // Time passes: the dialog's timers fire, a millisecond apart, until
    // `done` holds (true), or the dialog ends, sets no timer or 30 s go by
    // (what `done` then says). A dialog still open with timers set when its
    // script ends runs on this way until it ends.
    bool waitFor(const std::function<bool()>& done);
    // The user drags the dialog's edge: a resizable one takes the size (its
    // template's at least) and tells the procedure; another throws.
    void resize(int width, int height);
    // A key combination of the template's keys ("Ctrl+F"); one the dialog
    // does not know records the refusal.
    void pressKeys(std::string_view keys);
    // Commands sent from other threads (CommandPost) reach the procedure only
    // here, as the script says: those waiting now, or (waiting up to
    // `seconds`, std::logic_error after) once at least one has come. Each
    // gives how many it delivered.
    int deliverPosts();
    int waitForPosts(int seconds = 30);

    gui::Dialog& dialog();
    bool ended() const;
    std::vector<std::string> listItems(int id) const;
    std::vector<std::string> systemMenu() const;  // texts, "" for a separator

private:
    HeadlessDialog& dialog_;
};

using DialogScript = std::function<void(DialogDriver&)>;

using MainWindowScript = std::function<void(HeadlessMainWindow&)>;

class HeadlessBackend : public gui::Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // --- scripting the user --------------------------------------------------
    // Yes/No boxes take the next answer (Yes or No); OK boxes answer OK by
    // themselves and take none.
    void answerMessageBox(gui::Answer answer);
    // Each running dialog takes the next script, in order of opening (one that
    // ends in its init takes none). The dialog must have ended by the script's end.
    void scriptDialog(DialogScript script);
    // Each file dialog (open or save) takes the next answer: a path (relative paths resolve
    // against the current directory at the time of asking) or a cancel.
    void chooseFile(std::string path);
    void cancelFileChooser();
    // Each colour dialog takes the next answer: a colour, or nothing for Cancel.
    void chooseColor(std::optional<raster::Rgb32> color);
    // The next spawn gives this code without starting anything; with none
    // scripted the program really runs.
    void scriptExitCode(int code);
    // The next spawn runs this instead (a test's look at the program's state
    // while it waits) and gives its result as the exit code.
    void scriptSpawn(std::function<int(const RecordedProcess&)> child);
    // runMessageLoop runs the next script; the loop must have quit by its end.
    void scriptMainWindow(MainWindowScript script);
    // What a message loop does between the user's actions: waits until every
    // piece of background work has ended and runs what each posted to the
    // window's thread (and what that started in turn). Tests call it where the
    // user would wait for the work.
    void runPostedWork();

    // --- reading back what was shown ------------------------------------------
    const std::vector<RecordedMessageBox>& messageBoxes() const { return messageBoxes_; }
    const std::vector<RecordedDialog>& dialogs() const { return dialogs_; }
    const std::vector<RecordedFileDialog>& fileDialogs() const { return fileDialogs_; }
    // The colour each colour dialog started at.
    const std::vector<raster::Rgb32>& colorDialogs() const { return colorDialogs_; }
    const std::vector<RecordedProcess>& processes() const { return processes_; }
    const std::vector<std::string>& helpShown() const { return helpShown_; }
    // The page shown with each, as the program filled it in; "" for the file as it stands.
    const std::vector<std::string>& helpPages() const { return helpPages_; }
    const std::vector<std::string>& opened() const { return opened_; }
    // The progress text of each busy work, in order (the work itself ran on a
    // thread of its own, its window calls served meanwhile).
    const std::vector<std::string>& busyWork() const { return busyWork_; }
    HeadlessMainWindow* mainWindow() const { return mainWindow_; }
    void clearRecords();
    // Throws std::logic_error naming what was scripted and never used.
    void expectScriptUsedUp() const;

    // --- Backend ---------------------------------------------------------------
    gui::Answer messageBox(const gui::MessageBoxRequest& request) override;
    std::unique_ptr<gui::MainWindow> createMainWindow(const gui::MainWindowDesc& desc,
                                                      gui::MainWindowProc& proc) override;
    int runDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* owner, gui::DialogProc& proc) override;
    std::optional<std::string> askOpenFileName(gui::Window* owner, const gui::FileFilter& filter,
                                               const std::string& startFolder, const std::string& initialName) override;
    std::optional<std::string> askSaveFileName(gui::Window* owner, const gui::FileFilter& filter,
                                               const std::string& startFolder, const std::string& initialName) override;
    std::optional<raster::Rgb32> askColor(gui::Window* owner, raster::Rgb32 initial) override;
    void showHelp(gui::Window* owner, const std::string& helpFile) override;
    void showHelpPage(gui::Window* owner, const std::string& helpFile, const std::string& page) override;
    void shellOpen(gui::Window* owner, const std::string& target) override;
    int spawnAndWait(const std::string& program, const std::vector<std::string>& args) override;
    void postToWindowThread(std::function<void()> task) override;
    void workStarted() override;
    void runBusy(gui::Window* owner, const std::string& what, const std::function<void()>& work) override;

private:
    friend class HeadlessMainWindow;
    MainWindowScript takeMainWindowScript();

    std::deque<gui::Answer> answers_;
    std::deque<DialogScript> dialogScripts_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::deque<std::optional<raster::Rgb32>> colorAnswers_;
    std::deque<std::function<int(const RecordedProcess&)>> children_;
    std::deque<MainWindowScript> mainWindowScripts_;

    std::vector<RecordedMessageBox> messageBoxes_;
    std::vector<RecordedDialog> dialogs_;
    std::vector<RecordedFileDialog> fileDialogs_;
    std::vector<raster::Rgb32> colorDialogs_;
    std::vector<RecordedProcess> processes_;
    std::vector<std::string> helpShown_;
    std::vector<std::string> helpPages_;
    std::vector<std::string> opened_;
    std::vector<std::string> busyWork_;
    HeadlessMainWindow* mainWindow_ = nullptr;

    std::mutex postedMutex_;
    std::condition_variable postedChanged_;
    std::deque<std::function<void()>> posted_;
    int workRunning_ = 0;
};

}  // namespace vnk::headless
