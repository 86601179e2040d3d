// The program's small per-user lists (the indexes it made, the folders of its work files), kept
// by several programs at once and by programs that are killed or told to end while they keep
// one.
#include "LineListFile.h"
#include "TestFolder.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<std::string> Listed(const std::string& tag, int count) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n)
        lines.push_back("/home/shop/sources/basic-" + std::to_string(n) + '-' + tag +
                        ".tov01a-shm");
    return lines;
}

// A child that runs job and ends, dying with this test.
template <typename Job> pid_t Started(Job job) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        job();
        ::_exit(0);
    }
    return child;
}

// A program killed at any moment of keeping a list of 300 leaves the list it read or the one it
// was keeping, whole.
TEST(LineListFile, AKillWhileAListIsKeptLeavesItWhole) {
    const std::string path = QFile::encodeName(TestFolder() + "/made-indexes").toStdString();
    const auto before = Listed("before", 300);
    const auto after = Listed("after", 300);
    korv::LineListFile(path).Keep(before);
    int torn = 0;
    for (int kill = 0; kill < 150; ++kill) {
        int keeping[2];
        ASSERT_EQ(::pipe(keeping), 0);
        const pid_t keeper = Started([&] {
            for (int turn = 0;; ++turn) {
                korv::LineListFile(path).Keep(turn % 2 == 0 ? after : before);
                if (turn == 0 && ::write(keeping[1], "k", 1) != 1)
                    return;
            }
        });
        ASSERT_GT(keeper, 0);
        char kept = 0;
        ASSERT_EQ(::read(keeping[0], &kept, 1), 1);
        ::close(keeping[0]);
        ::close(keeping[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(37 * kill % 500));
        ::kill(keeper, SIGKILL);
        ::waitpid(keeper, nullptr, 0);
        const auto lines = korv::LineListFile(path).Lines();
        if (lines != before && lines != after)
            ++torn;
    }
    EXPECT_EQ(torn, 0) << "of 150 kills";
}

// Programs adding to one list at once take turns: none loses a line another added, though each
// keep puts a new file in the list's place.
TEST(LineListFile, ProgramsKeepingAListAtOnceLoseNoLine) {
    const std::string path = QFile::encodeName(TestFolder() + "/work-folders").toStdString();
    std::vector<std::string> wanted;
    std::vector<pid_t> keepers;
    for (int program = 0; program < 4; ++program) {
        const auto own = Listed("program" + std::to_string(program), 40);
        wanted.insert(wanted.end(), own.begin(), own.end());
        keepers.push_back(Started([&path, own] {
            for (const std::string& line : own) {
                const korv::LineListFile list(path);
                auto lines = list.Lines();
                lines.push_back(line);
                list.Keep(lines);
            }
        }));
    }
    for (const pid_t keeper : keepers) {
        int status = 0;
        ASSERT_EQ(::waitpid(keeper, &status, 0), keeper);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto lines = korv::LineListFile(path).Lines();
    std::sort(lines.begin(), lines.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(lines, wanted);
}

} // namespace
