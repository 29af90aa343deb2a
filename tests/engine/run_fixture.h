// A task in a temporary folder, run through the real driver with real child
// processes: tests/ holds the test inputs and jury answers, work/ is the
// program's folder, and the folder itself is the current directory, where
// the run log goes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/params_engine.h"
#include "engine/texts.h"
#include "support/contestant_program.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

class RunFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Folder());
        std::filesystem::create_directories(dir.Path("work"));
        std::string program = CopyContestant(dir.Path("work/contestant"));
        doc.programPath = program;
        doc.programName = "contestant";
        std::string work = dir.Path("work/");
        engine::CopyToField(doc.workFolder, sizeof doc.workFolder, work);
        doc.task.inputName = "task.in";
        doc.task.outputName = "task.out";
        doc.task.timeLimitMs = 5000;
        doc.paramsReady = true;
        view.Driver().SetCopyRetryMs(1);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    // Adds a test whose input tells the contestant what to do.
    void AddTest(const std::string& input, const std::string& jury, int points, int group) {
        int k = doc.task.testCount++;
        doc.task.tests.resize(k + 1);
        std::string n = std::to_string(k + 1);
        doc.task.tests[k].input = dir.Write("tests/" + n + ".in", input);
        doc.task.tests[k].answer = dir.Write("tests/" + n + ".ans", jury);
        doc.task.tests[k].points = points;
        doc.task.tests[k].group = group;
    }
    std::string LogLine(int line) {
        std::string log = dir.Read("Logfile.txt");
        size_t start = 0;
        for (int i = 0; i < line; ++i) start = log.find("\r\n", start) + 2;
        return log.substr(start, log.find("\r\n", start) - start);
    }
    static std::string Cp(const char* utf8) { return engine::Text(utf8); }

    TempDir dir;
    engine::TaskDocument doc;
    FakeView view{doc};

  private:
    std::filesystem::path previous_;
};
