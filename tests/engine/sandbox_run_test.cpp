// The driver and the sandbox: a kernel without file-system isolation refuses
// the run and names the way out; what the kernel lacks is said once.
#include <filesystem>

#include "engine/run_fixture.h"
#include "engine/run_sandbox.h"
#include "platform/sandbox.h"

using engine::SandboxNotice;
using engine::Text;

namespace {

class SandboxRunTest : public RunFixture {
  protected:
    void TearDown() override {
        platform::SetSandboxMissingForTests(0);
        platform::SetSandboxBlindWatchForTests(false);
        RunFixture::TearDown();
    }
};

TEST_F(SandboxRunTest, NoFileIsolationRefusesTheRunAndNamesTheWayOut) {
    AddTest("echo 1", "1", 5, 0);
    platform::SetSandboxMissingForTests(platform::kSandboxFiles);
    view.Driver().OnTestAll();
    EXPECT_FALSE(view.Driver().RunBegan());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.prompts[0], engine::Prompt::NoSandbox);
    EXPECT_NE(view.messages[0].find("--no-sandbox"), std::string::npos);
    EXPECT_FALSE(dir.Exists("work/task.in")) << "no test was prepared";

    doc.sandbox = false;  // the jury's own choice for a trusted program
    view.messages.clear();
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 0);
}

TEST_F(SandboxRunTest, WhatTheKernelLacksIsSaidOnce) {
    AddTest("echo 1", "1", 5, 0);
    // Without namespaces a root run's program has the box's uid, which must
    // reach the program's folder.
    std::filesystem::permissions(dir.Folder(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    platform::SetSandboxMissingForTests(platform::kSandboxNamespaces | platform::kSandboxSyscalls);
    view.Driver().OnTestAll();
    view.Driver().OnTestAll();
    int notices = 0;
    for (size_t i = 0; i < view.messages.size(); ++i) {
        if (view.prompts[i] != engine::Prompt::SandboxNotice) continue;
        EXPECT_EQ(view.messages[i].find(Cp("Песочница работает не полностью")), 0u);
        ++notices;
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 0) << "the run goes on with what there is";
}

TEST(SandboxNotice, NamesEachMissingMechanism) {
    EXPECT_EQ(SandboxNotice(platform::kSandboxAll), "");
    std::string notice = SandboxNotice(platform::kSandboxFiles | platform::kSandboxScope);
    EXPECT_NE(notice.find(Text("сеть")), std::string::npos);
    EXPECT_NE(notice.find(Text("фильтра системных вызовов")), std::string::npos);
    EXPECT_EQ(notice.find(Text("сигналы")), std::string::npos);
}

// A watch that cannot look at the test's processes measures nothing: the
// run stops at that test as for a sandbox gone, the test is not judged and
// the next not run, never "Ok" with nothing measured.
TEST_F(SandboxRunTest, AWatchThatCannotSeeStopsTheRun) {
    AddTest("sleep-before-output 2000 1", "1", 5, 0);
    AddTest("echo 1", "1", 5, 0);
    platform::SetSandboxBlindWatchForTests(true);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunProblem().find(Cp("Песочница прекратила работу на тесте 1")), 0u)
        << view.Driver().RunProblem();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, -1);
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, -1);
    EXPECT_LT(view.Driver().RunRecords()[0].wallMs, 2000) << "the test ran to its end";
}

}  // namespace
