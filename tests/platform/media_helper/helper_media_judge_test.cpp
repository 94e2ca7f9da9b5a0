// The programs' side of the judge: the judge program started afresh for each
// verdict, whatever the caller's threads hold, and a judge that fails said
// to have failed, never taken for the player refusing the file.
#include "core/theme/media_judge.h"
#include "platform/media_helper/helper_media_judge.h"
#include "tests/support/media_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/samplegen/wave_sounds.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

extern char** environ;

namespace vnk::media_helper {
namespace {

using theme::MediaRole;
using Bytes = std::vector<std::uint8_t>;

std::string_view view(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

std::string realJudge() { return HelperMediaJudge::besideThisProgram(); }

// A good wave, a wave the player refuses and a module, with what the checker says of each.
struct Media {
    Bytes good = samplegen::placeBlockWave();
    Bytes twelveBit = testing::pcmWave(12, 22050, 1, 1000);
    Bytes module = testing::modBytes();
    std::vector<theme::MediaFile> files() const {
        return {{MediaRole::Sound, view(good)}, {MediaRole::Sound, view(twelveBit)}, {MediaRole::Music, view(module)}};
    }
};

std::vector<std::string> messages(const std::vector<theme::MediaVerdict>& verdicts) {
    std::vector<std::string> out;
    for (const theme::MediaVerdict& v : verdicts) out.push_back(v.message);
    return out;
}

const std::vector<std::string> kRightVerdicts = {
    "", "is a wave the game cannot play: 12-bit PCM format not supported", ""};

TEST(HelperMediaJudge, JudgesAllOfAThemesMediaInOneRun) {
    HelperMediaJudge judge(realJudge());
    const Media media;
    EXPECT_EQ(messages(theme::judgeMedia(judge, media.files())), kRightVerdicts);
}

// Forked, a program whose other thread held the environment's lock had its
// child stuck on it; a program started afresh holds no lock of its caller's.
TEST(HelperMediaJudge, LocksHeldByTheCallersOtherThreadsCannotStopAVerdict) {
    HelperMediaJudge judge(realJudge());
    const Media media;
    std::atomic<bool> stop = false;
    std::mutex held;
    std::thread environment([&] {
        while (!stop) {
            ::setenv("VNK_TEST_CHURN", "1", 1);
            ::unsetenv("VNK_TEST_CHURN");
        }
    });
    std::thread output([&] {
        const std::lock_guard lock(held);
        ::flockfile(stderr);
        while (!stop) std::this_thread::yield();
        ::funlockfile(stderr);
    });
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(messages(theme::judgeMedia(judge, media.files())), kRightVerdicts) << "round " << round;
    }
    stop = true;
    environment.join();
    output.join();
}

// Stand-ins for a judge that fails, each a small script.
std::string standIn(const std::string& name, const std::string& body) {
    const std::string path = name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return std::filesystem::absolute(path).string();
}

TEST(HelperMediaJudge, AJudgeThatFailsIsSaidToHaveFailedNotTheFileRefused) {
    testing::TempFolder folder;
    struct Row {
        const char* what;
        std::string program;
        std::string said;
    };
    const std::string missing = folder.path() + "/nowhere/mediajudge";
    const Row rows[] = {
        {"no answer in time", standIn("sleeps", "exec sleep 30"), "the judge did not finish loading it in 1 s"},
        {"killed", standIn("killed", "kill -9 $$"), "the judge stopped while loading it (signal 9, Killed)"},
        {"ended", standIn("ends", "exit 3"), "the judge ended while loading it (exit code 3)"},
        {"speaks nonsense", standIn("nonsense", "echo hello"), "the judge gave an answer that cannot be read"},
        {"not there", missing, "the judge program " + missing + " cannot be started (No such file or directory)"},
    };
    const Media media;
    for (const Row& row : rows) {
        HelperMediaJudge judge(row.program, 1);
        const std::vector<theme::MediaVerdict> verdicts = theme::judgeMedia(judge, media.files());
        // Each file is tried afresh after the one the judge failed on.
        ASSERT_EQ(verdicts.size(), 3u);
        for (const theme::MediaVerdict& verdict : verdicts) {
            EXPECT_FALSE(verdict.plays()) << row.what;
            EXPECT_EQ(verdict.message, "could not be judged: " + row.said) << row.what;
        }
    }
}

// The judge is killed when its caller goes, whatever it is doing: here it
// waits for input the caller's own parent keeps open.
TEST(HelperMediaJudge, TheJudgeDiesWithItsCaller) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const std::string program = realJudge();
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        const std::string parent = std::to_string(::getpid());
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(parent.c_str()), nullptr};
        pid_t judge = 0;
        if (::posix_spawn(&judge, program.c_str(), &actions, nullptr, argv, environ) != 0) ::_exit(1);
        ::write(input[1], "sound ", 6);  // half a request: it waits for the rest
        ::usleep(300'000);
        ::_exit(0);
    }
    ::close(input[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(caller, &status, 0), caller);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The orphaned judge came to this process, which still holds its input
    // open: only its caller's end can have ended it. Not waited for for ever.
    pid_t judge = 0;
    for (int tries = 0; tries < 1000 && judge == 0; ++tries) {
        judge = ::waitpid(-1, &status, WNOHANG);
        if (judge == 0) ::usleep(10'000);
    }
    ::close(input[1]);
    if (judge == 0) {
        judge = ::waitpid(-1, &status, 0);  // its input closed now, it ends
        ADD_FAILURE() << "the judge outlived its caller";
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_GT(judge, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

TEST(HelperMediaJudge, AJudgeStartedForAnotherCallerEndsAtOnce) {
    const std::string program = realJudge();
    const std::string other = std::to_string(::getpid() + 1);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(other.c_str()), nullptr};
    pid_t judge = 0;
    ASSERT_EQ(::posix_spawn(&judge, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(judge, &status, 0), judge);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
}  // namespace vnk::media_helper
