// The capture of a program's stream: a real child writes to it, the file
// has no name while it is open, and only its head is read back.
#include "platform/capture_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/process.h"
#include "support/temp_dir.h"

namespace {

TEST(CaptureFile, TakesAChildsStandardErrorUnderNoNameAndGivesItsHead) {
    TempDir tmp("capture-tmp");
    std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", tmp.Folder().c_str(), 1);
    platform::CaptureFile file;
    bool opened = file.Open();
    previous.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", previous.c_str(), 1);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Folder())) << "the file has a name";

    platform::StartOptions options;
    options.stderrFd = file.Fd();
    platform::Process shell;
    ASSERT_EQ(shell.Start({"/bin/sh", "-c",
                           "echo out; printf 'head\\001' >&2; head -c 10000 /dev/zero | tr "
                           "'\\0' x >&2; exit 3"},
                          "", options),
              0);
    // Standard output is not taken: the first bytes are what went to standard error.
    EXPECT_EQ(shell.Wait(30000), platform::WaitResult::Ended);
    shell.Close();
    std::string head = file.Head(4096);
    EXPECT_EQ(head.size(), 4096u);
    EXPECT_EQ(head.substr(0, 5), "head\x01") << "wrong stream";
    EXPECT_EQ(file.Head(3), "hea");

    // A new file for the next program starts empty.
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.Head(4096), "");
    file.Close();
    EXPECT_EQ(file.Fd(), -1);
    EXPECT_EQ(file.Head(10), "");
}

}  // namespace
