/*
 * Tests spawnAndWaitNow and gui::spawnAndWait with a test child copied into the temporary folder
 * as Child.Exe and Tools/Helper. The child is steered through environment variables that set its
 * exit code, a signal to raise, and where it writes its report and its signal state, so SetUp and
 * TearDown set and clear them. The checks cover exit codes, 128 plus the signal for a child ended
 * by one, a child starting with no signal ignored or blocked, arguments arriving unchanged, and
 * lookup without regard to case in the current directory alone, with -1 when nothing runs. The
 * headless backend is checked for recording each process and for scripting a result without
 * running it.
 */
#include "base/process.h"
#include "platform/gui/backend.h"

#include "platform/headless/headless_backend.h"
#include "tests/support/child_report.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vnk::base {
namespace {

using vnk::testing::TempFolder;

// The test child copied into a fresh current directory under a name spelled
// as a game folder might spell it; it reports into report.bin.
class Spawn : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(VNK_TEST_CHILD, folder.path() + "/Child.Exe");
        folder.makeFolder("Tools");
        std::filesystem::copy_file(VNK_TEST_CHILD, folder.path() + "/Tools/Helper");
        ::setenv("VNK_CHILD_OUT", (folder.path() + "/report.bin").c_str(), 1);
        ::unsetenv("VNK_CHILD_EXIT");
    }
    // Clears the child's variables so the next test starts without them.
    void TearDown() override {
        ::unsetenv("VNK_CHILD_RAISE");
        ::unsetenv("VNK_CHILD_OUT");
        ::unsetenv("VNK_CHILD_EXIT");
    }

    // The child's working folder, then its arguments.
    std::vector<std::string> report() const { return vnk::testing::readChildReport(folder.path() + "/report.bin"); }

    TempFolder folder;
};

TEST_F(Spawn, GivesTheChildsExitCode) {
    for (int code : {0, 1, 42, 255}) {
        ::setenv("VNK_CHILD_EXIT", std::to_string(code).c_str(), 1);
        // Codes up to 255 come back unchanged.
        EXPECT_EQ(spawnAndWaitNow("Child.Exe", {"Child.Exe"}), code);
    }
}

TEST_F(Spawn, AChildEndedByASignalGetsTheShellsCodeNotTheCodeOfOneNeverStarted) {
    for (int signal : {SIGTERM, SIGKILL, SIGABRT}) {
        ::setenv("VNK_CHILD_RAISE", std::to_string(signal).c_str(), 1);
        // SIGTERM (15) gives 143 and SIGKILL (9) gives 137. -1 stays reserved for a program that
        // never started.
        EXPECT_EQ(spawnAndWaitNow("Child.Exe", {"Child.Exe"}), 128 + signal) << strsignal(signal);
    }
    ::unsetenv("VNK_CHILD_RAISE");
}

TEST_F(Spawn, TheChildStartsWithNoSignalIgnoredOrBlocked) {
    const std::string out = folder.path() + "/signals.txt";
    ::setenv("VNK_CHILD_SIGNALS_OUT", out.c_str(), 1);
    // What a program may well have set for itself: a pipe closed under it is
    // no reason to die, and a termination waits for a good moment.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldPipe {
    }, oldInt{};
    ::sigaction(SIGPIPE, &ignore, &oldPipe);
    ::sigaction(SIGINT, &ignore, &oldInt);
    // The parent ignores SIGPIPE and SIGINT and blocks SIGTERM and SIGUSR1 around the spawn. The
    // child reporting 0 ignored and 0 blocked shows that spawning resets both.
    sigset_t block, oldMask;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    sigaddset(&block, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &block, &oldMask);

    const int code = spawnAndWaitNow("Child.Exe", {"Child.Exe"});

    ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    ::sigaction(SIGPIPE, &oldPipe, nullptr);
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::unsetenv("VNK_CHILD_SIGNALS_OUT");
    // Everything is restored before the checks, so the parent's signals are back as they were
    // whatever the outcome.
    EXPECT_EQ(code, 0);
    std::ifstream in(out);
    // -1 to start, so a missing or unreadable report fails both checks.
    int ignored = -1;
    int blocked = -1;
    in >> ignored >> blocked;
    EXPECT_EQ(ignored, 0);
    EXPECT_EQ(blocked, 0);
}

TEST_F(Spawn, ArgumentsArriveExactlyAsGivenWithTheFolderInherited) {
    // An empty argument, quotes, runs of blanks and shell characters must arrive unchanged,
    // showing no shell splits or expands them.
    const std::vector<std::string> args = {
        "child.exe", "C:/Games/Vornak/themes/My Theme", "say \"hi\" 'there'", "", "  two  blanks  ", "$HOME;|&*",
    };
    ASSERT_EQ(spawnAndWaitNow("child.exe", args), 0);
    // The report starts with the child's working folder, which must be the parent's.
    std::vector<std::string> expected = {folder.path()};
    expected.insert(expected.end(), args.begin(), args.end());
    EXPECT_EQ(report(), expected);
}

TEST_F(Spawn, LooksUpWithoutRegardToCaseInTheCurrentDirectoryOnly) {
    struct Case {
        const char* program;
        int expected;
    };
    // A folder is not a program and gives -1.
    const Case cases[] = {
        {"CHILD.EXE", 0}, {"./child.exe", 0}, {"tools/HELPER", 0}, {"missing.exe", -1}, {"tools", -1},  // a folder
        {"true", -1},  // on the search path, never looked at
        {"sh", -1},
    };
    folder.write("notes.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(spawnAndWaitNow(c.program, {c.program}), c.expected);
    }
    // An existing file that cannot be run also gives -1.
    EXPECT_EQ(spawnAndWaitNow("notes.txt", {"notes.txt"}), -1) << "a file that cannot be run";
}

TEST_F(Spawn, GoesThroughTheBackendWhichRecordsIt) {
    headless::HeadlessBackend backend;
    ::setenv("VNK_CHILD_EXIT", "7", 1);
    EXPECT_EQ(gui::spawnAndWait("child.exe", {"child.exe", "a b"}), 7) << "nothing scripted: it really runs";
    // From here on the backend returns 3 without starting anything.
    backend.scriptExitCode(3);
    EXPECT_EQ(gui::spawnAndWait("Kludro.exe", {"Kludro.exe", "themes/1"}), 3) << "scripted: nothing runs";

    // Both calls are recorded, the real one and the scripted one, each with program, arguments,
    // working folder and result.
    ASSERT_EQ(backend.processes().size(), 2u);
    const headless::RecordedProcess& first = backend.processes()[0];
    EXPECT_EQ(first.program, "child.exe");
    EXPECT_EQ(first.args, (std::vector<std::string>{"child.exe", "a b"}));
    EXPECT_EQ(first.workingFolder, folder.path());
    EXPECT_EQ(first.result, 7);
    EXPECT_EQ(backend.processes()[1].program, "Kludro.exe");
    EXPECT_EQ(backend.processes()[1].result, 3);
}

}  // namespace
}  // namespace vnk::base
