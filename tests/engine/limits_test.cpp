// The task's limits, standard streams and sandbox switch in real runs of the
// scripted contestant and of Python, with the sandbox and without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/run_fixture.h"
#include "engine/verdicts.h"

using engine::ProgramKind;

namespace {

class Limits : public RunFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        doc.sandbox = GetParam();
    }
    // A Python program that allocates the MiB its input names, touching
    // them, then writes 5.
    void UsePython() {
        doc.programKind = ProgramKind::Script;
        doc.interpreterPath = "/usr/bin/python3";
        doc.programPath =
            dir.Write("work/alloc.py",
                      "n = int(open('task.in').read())\n"
                      "block = b'x' * (n << 20)\n"
                      "open('task.out', 'w').write(str(len(block) >> 20 > 0 and 5))\n");
    }
    int Verdict(int test) const { return view.Driver().RunRecords()[test].verdict; }
};

std::string Name(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Sandboxed" : "Plain";
}

TEST_P(Limits, MemoryJustUnderPassesAndFarOverIsVerdict11WhateverTheOutput) {
    doc.task.options.memoryMb = 64;
    AddTest("alloc 40 5", "5", 10, 1);
    AddTest("alloc 1024 5", "5", 10, 1);
    AddTest("echo 5", "5", 10, 1);
    view.Driver().OnTestAll();
    EXPECT_EQ(Verdict(0), engine::kVerdictOk);
    EXPECT_GE(view.Driver().RunRecords()[0].memoryKb, 40 * 1024) << "its peak is measured";
    EXPECT_LT(view.Driver().RunRecords()[0].memoryKb, 64 * 1024);
    EXPECT_EQ(Verdict(1), engine::kVerdictMemoryLimit);
    EXPECT_LT(view.Driver().RunRecords()[1].wallMs, 4000) << "ended at once, long before its time";
    EXPECT_EQ(Verdict(2), engine::kVerdictOk);
    EXPECT_EQ(view.text_.substr(view.text_.find("  2")),
              Cp("  2   0  Превышен лимит памяти\n  3  10  Ok!   \nСумма баллов = 0"))
        << "like a run out of time, it voids its group";
}

TEST_P(Limits, MemoryOfAPythonProgram) {
    doc.task.options.memoryMb = 64;
    UsePython();
    AddTest("24", "5", 1, 0);
    AddTest("1024", "5", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(Verdict(0), engine::kVerdictOk);
    EXPECT_GE(view.Driver().RunRecords()[0].memoryKb, 24 * 1024);
    EXPECT_EQ(Verdict(1), engine::kVerdictMemoryLimit);
}

TEST_P(Limits, NoMemoryLimitWithoutTheOption) {
    AddTest("alloc 200 5", "5", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(Verdict(0), engine::kVerdictOk);
    EXPECT_GE(view.Driver().RunRecords()[0].memoryKb, 200 * 1024);
}

TEST_P(Limits, AnOutputFileOverItsLimitIsVerdict12) {
    doc.task.options.outputMb = 1;
    AddTest("fill 512", std::string(512 << 10, 'x'), 1, 0);
    AddTest("fill 2048", std::string(2048 << 10, 'x'), 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(Verdict(0), engine::kVerdictOk);
    EXPECT_EQ(Verdict(1), engine::kVerdictOutputLimit);
}

TEST_P(Limits, StandardStreamsAreTheTaskFiles) {
    doc.task.options.stdio = true;
    AddTest("copy-stdin\nline 2\n", "copy-stdin\nline 2\n", 1, 0);
    AddTest("stdout 7\n", "7", 1, 0);
    AddTest("no-output", "7", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(Verdict(0), engine::kVerdictOk);
    EXPECT_EQ(Verdict(1), engine::kVerdictOk);
    EXPECT_EQ(Verdict(2), engine::kVerdictOutputEmpty) << "the task output file is made for it";

    doc.selectedTest = 2;
    view.Driver().OnTestAll();
    doc.selectedTest = 0;
    EXPECT_EQ(dir.Read("work/task.out"), "7\n") << "a one-test run leaves it";
    view.Driver().ReleaseRun();
}

TEST_P(Limits, TheTaskCanTurnTheSandboxOff) {
    doc.programKind = ProgramKind::Script;
    doc.interpreterPath = "/bin/sh";
    doc.programPath = dir.Write("work/home.sh", "printf '%s' \"$HOME\" > task.out\n");
    doc.privateWorkFolder = GetParam();
    doc.task.options.sandbox = false;
    const char* home = std::getenv("HOME");
    AddTest("", home != nullptr ? home : "", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(Verdict(0), engine::kVerdictOk) << "the program has the tester's environment";
    EXPECT_EQ(view.Driver().RunFolder().Path(), dir.Path("work/")) << "in its own folder";
}

INSTANTIATE_TEST_SUITE_P(Runs, Limits, ::testing::Bool(), Name);

// The stack rlimit is the sandbox's to set.
class SandboxStack : public RunFixture {};

TEST_F(SandboxStack, DefaultsTo256MiBOrTheMemoryLimit) {
    AddTest("deep 100 5", "5", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictOk) << "100 MiB of recursion";

    doc.task.options.stackMb = 16;
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictNoOutput)
        << "a stack of 16 MiB";

    doc.task.options.stackMb = 0;
    doc.task.options.memoryMb = 200;
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictOk) << "a stack of 200 MiB";
}

}  // namespace
