// lumok-cli passes over a group of hundreds of sets: every result, the same on any number of threads, and
// Ctrl+C.

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/interrupt.h"
#include "cli/passes_command.h"
#include "cli_test_support.h"
#include "generated_catalogue.h"
#include "platform/message_box.h"
#include "platform_test_files.h"
#include "test_case_names.h"

namespace {

using lumok::test::CommandRun;
using lumok::test::RunCommand;

constexpr std::size_t kOldLimit = 301;  // the handheld's table of results

// Writes a catalogue of 300 sets, generated from the sample file, into a temporary folder for each
// test and removes the folder afterwards. Tests with and without parameters share it.
class CliPassesGroupTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = lumok::test::MakeTemporaryFolder("lumok-cli-passes");
        group_ = (folder_ / "group.csv").string();
        lumok::test::WriteFile(group_, lumok::test::GeneratedCatalogueFromFile("elements/sample.tle", kSets,
                                                                               lumok::test::GeneratedFormat::ommCsv));
    }

    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The search starts at a fixed instant, so runs with the same hours and options can be
    // compared row by row.
    std::vector<std::string> Arguments(const std::string& hours, std::vector<std::string> more) const {
        std::vector<std::string> arguments{
            group_,    "--lat", "50.0614", "--lon", "19.9366", "--alt", "220", "--start", "2026-08-28 00:00:00",
            "--hours", hours};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // Large enough that a day's search gives more results than kOldLimit, which the threads test
    // asserts.
    static constexpr int kSets = 300;
    std::filesystem::path folder_;
    std::string group_;
};

struct ThreadsCase {
    const char* what;
    std::vector<std::string> more;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the fixture's own and make the base ambiguous.
class CliPassesThreadsTest : public CliPassesGroupTest, public testing::WithParamInterface<ThreadsCase> {};

// Every result is printed, the rows alike on one thread and on several.
TEST_P(CliPassesThreadsTest, PrintsEveryResultAsOneThreadDoes) {
    std::vector<std::string> one = GetParam().more;
    one.insert(one.end(), {"--threads", "1"});
    std::vector<std::string> five = GetParam().more;
    five.insert(five.end(), {"--threads", "5"});
    const CommandRun single = RunCommand(lumok::RunPassesCommand, Arguments("24", one));
    const CommandRun several = RunCommand(lumok::RunPassesCommand, Arguments("24", five));
    // Without --threads the command chooses the number itself, and that choice must not show in
    // the rows either.
    const CommandRun cores = RunCommand(lumok::RunPassesCommand, Arguments("24", GetParam().more));
    ASSERT_EQ(single.status, 0);
    ASSERT_EQ(several.status, 0);
    ASSERT_EQ(cores.status, 0);
    // RunCommand leaves the closing line among the rows, so there must be at least 303 of them,
    // 302 results and that line.
    ASSERT_GT(single.rows.size(), kOldLimit + 1);  // the last line besides the rows
    EXPECT_EQ(several.header, single.header);
    EXPECT_EQ(cores.header, single.header);
    // All but the last line, whose time differs.
    ASSERT_EQ(several.rows.size(), single.rows.size());
    ASSERT_EQ(cores.rows.size(), single.rows.size());
    // Written as i + 1 < size() so that the last line is left out without subtracting from an
    // unsigned size.
    for (std::size_t i = 0; i + 1 < single.rows.size(); ++i) {
        ASSERT_EQ(several.rows[i], single.rows[i]) << "row " << i;
        ASSERT_EQ(cores.rows[i], single.rows[i]) << "row " << i;
    }
    // The closing line is compared only in its count of passes; the elapsed time after it may
    // differ.
    EXPECT_EQ(several.rows.back()[1], single.rows.back()[1]) << "the passes";
    EXPECT_EQ(cores.rows.back()[1], single.rows.back()[1]) << "the passes";
}

INSTANTIATE_TEST_SUITE_P(Rows, CliPassesThreadsTest,
                         testing::Values(ThreadsCase{"results", {}}, ThreadsCase{"with details", {"--details"}}),
                         lumok::test::CaseNameFromWhat());

struct RefusedThreads {
    const char* what;
    const char* value;
};

class CliPassesRefusedThreadsTest : public CliPassesGroupTest, public testing::WithParamInterface<RefusedThreads> {};

TEST_P(CliPassesRefusedThreadsTest, IsAUsageError) {
    const lumok::platform::MessageBoxRecorder quiet;
    testing::internal::CaptureStderr();
    const CommandRun run = RunCommand(lumok::RunPassesCommand, Arguments("2", {"--threads", GetParam().value}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.status, 2);
    // An empty header shows that the value is refused before anything goes to standard output.
    EXPECT_EQ(run.header, "");
    EXPECT_NE(said.find("--threads takes a whole number from 1 to 1024"), std::string::npos) << said;
}

// 0 and 1025 lie just outside the accepted range of 1 to 1024, and "2.5" must not be taken as 2
// for its leading digit.
INSTANTIATE_TEST_SUITE_P(Values, CliPassesRefusedThreadsTest,
                         testing::Values(RefusedThreads{"none", "0"}, RefusedThreads{"negative", "-3"},
                                         RefusedThreads{"a fraction", "2.5"}, RefusedThreads{"a word", "all"},
                                         RefusedThreads{"above the limit", "1025"}),
                         lumok::test::CaseNameFromWhat());

// Ctrl+C during a long search: the rows found by then, the last line, and the status 1.
TEST_F(CliPassesGroupTest, AnInterruptEndsTheSearchWithTheRowsFoundByThen) {
    // The uninterrupted run is the reference: the interrupted one must give the beginning of these
    // rows and no others.
    const CommandRun whole = RunCommand(lumok::RunPassesCommand, Arguments("100", {"--details"}));
    ASSERT_EQ(whole.status, 0);
    // The handler is there before the command's own start; an interrupt it takes before its search begins is
    // forgotten there, so the interrupts go on until the command returns.
    lumok::CatchInterrupts();
    // Taken here because inside the new thread pthread_self would name that thread; the signal is
    // aimed at the one running the command.
    const pthread_t command = pthread_self();
    std::atomic<bool> returned{false};
    std::thread interrupt([command, &returned] {
        while (!returned.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Asked again after the sleep, since the command may have returned in the meantime and
            // needs no further signal.
            if (!returned.load()) {
                pthread_kill(command, SIGINT);
            }
        }
    });
    testing::internal::CaptureStderr();
    const auto began = std::chrono::steady_clock::now();
    // A single thread on a span of 100 hours leaves much of the search undone when the first
    // interrupts arrive, about 100 milliseconds in.
    const CommandRun run = RunCommand(lumok::RunPassesCommand, Arguments("100", {"--details", "--threads", "1"}));
    const auto took = std::chrono::steady_clock::now() - began;
    // Must come before join: the sending thread loops until it sees this, and join would otherwise
    // wait for ever.
    returned.store(true);
    const std::string said = testing::internal::GetCapturedStderr();
    interrupt.join();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(said.find("interrupted"), std::string::npos) << said;
    ASSERT_FALSE(run.rows.empty());
    EXPECT_EQ(run.rows.back()[0], "passes");
    // Fewer rows than the whole run prove that the search was cut short and did not merely finish
    // with an error status.
    EXPECT_LT(run.rows.size(), whole.rows.size());
    // The rows must match from the first one on, without gaps, although the reference run used the
    // command's own number of threads.
    for (std::size_t i = 0; i + 1 < run.rows.size(); ++i) {
        ASSERT_EQ(run.rows[i], whole.rows[i]) << "row " << i;
    }
    // Bounds the time from the command's start to its return, so a search that noticed the
    // interrupt only after long further work would fail.
    EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
