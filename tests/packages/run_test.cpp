// An imported folder of tests run by tarnwell-run: the settings file is
// ready for the tester as it is written.
#include <gtest/gtest.h>

#include <string>

#include "import_fixture.h"

namespace {

// A correct program for a task on the standard streams that copies its input.
// The tester either connects the streams to the task files or, where it does
// not, leaves them on /dev/null and the files in the work folder: the script
// copies through whichever it is given.
const char* const kCopy = "if [ -c /dev/stdin ]; then cat task.in > task.out; else cat; fi\n";

TEST(ImportThenRun, EveryTestOfAnImportedFolderPasses) {
    ImportFolder folder;
    const char* inputs[] = {"1 2\n", "hello\nworld\n", "  blanks  \n", "no line end", "10\n"};
    for (int k = 0; k < 5; ++k) {
        std::string stem = "tests/" + std::to_string(k + 1);
        folder.Write(stem + ".in", inputs[k]);
        folder.Write(stem + ".out", inputs[k]);
    }
    ProgramRun imported = folder.RunImport({folder.Path("tests"), "copy"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    folder.Write("solution/copy.sh", kCopy);

    ProgramRun run =
        folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "copy.prm", folder.Path("solution/copy.sh")},
                   folder.Tester());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out,
              "copy.sh\n"
              "  1  20  Ok!   \n"
              "  2  20  Ok!   \n"
              "  3  20  Ok!   \n"
              "  4  20  Ok!   \n"
              "  5  20  Ok!   \n"
              "Сумма баллов = 100\n");
}

}  // namespace
