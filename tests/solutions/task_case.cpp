#include "task_case.h"

#include "support/files.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

void ExpectTaskOutput(const std::string& program, const std::string& task, const TaskCase& c) {
    TempDir work;
    if (c.input) work.Write(task + ".in", *c.input);

    const ProcessRun run = RunProcess({program}, {.workDir = work.Folder()});

    ASSERT_TRUE(run.exited) << run.Describe() << "\n" << run.err;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const auto output = ReadFile(work.Path(task + ".out"));
    ASSERT_TRUE(output.has_value()) << task << ".out was not written";
    EXPECT_EQ(*output, c.output);
}

std::string Repeat(const std::string& item, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += (i == 0 ? "" : " ") + item;
    return text;
}

std::string Copies(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}
