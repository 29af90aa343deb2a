// Files written for the user: a failure leaves the old file whole and no
// temporary file behind; a link at the destination is replaced.
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "test_support.h"

namespace {

using namespace platform;
using namespace platform_test;
namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs write in a child that may not make a file longer than limit bytes (as
// on a full disk, the write fails with EFBIG); its FileError as the exit code.
int UnderSizeLimit(rlim_t limit, const std::function<FileError()>& write) {
    pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(static_cast<int>(write()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileByteForByte) {
    TempDir dir;
    std::string path = dir / "report.res";
    std::string old(300, 'o');
    WriteText(path, old);
    std::string bigger(5000, 'n');
    EXPECT_EQ(UnderSizeLimit(1000, [&] { return ReplaceFile(path, bigger); }),
              static_cast<int>(FileError::DiskFull));
    EXPECT_EQ(ReadText(path), old);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"report.res"});

    EXPECT_EQ(ReplaceFile(path, bigger), FileError::None);
    EXPECT_EQ(ReadText(path), bigger);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"report.res"});
}

TEST(ReplaceFile, WhereNoFileCanBeMade) {
    TempDir dir;
    WriteText(dir / "file", "a file");
    fs::create_directory(dir / "folder");
    WriteText(dir / "folder/inner", "kept");
    struct {
        std::string path;
        FileError error;
    } cases[] = {
        {dir / "file/below", FileError::BadPath},
        {dir / "missing/x", FileError::FileNotFound},
        {dir / "folder", FileError::AccessDenied},
        {dir.path() + "/", FileError::AccessDenied},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceFile(c.path, "new"), c.error) << c.path;
    }
    EXPECT_EQ(ReadText(dir / "file"), "a file");
    EXPECT_EQ(ReadText(dir / "folder/inner"), "kept");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"file", "folder"}));
}

TEST(ReplaceFile, ALinkAtTheDestinationIsReplacedNotFollowed) {
    TempDir dir;
    WriteText(dir / "victim", "precious");
    fs::create_symlink(dir / "victim", dir / "report.res");
    EXPECT_EQ(ReplaceFile(dir / "report.res", "report"), FileError::None);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "report.res")));
    EXPECT_EQ(ReadText(dir / "report.res"), "report");
    EXPECT_EQ(ReadText(dir / "victim"), "precious");
}

TEST(ReplaceFile, AReplacedFileKeepsItsPermissions) {
    TempDir dir;
    std::string path = dir / "report.res";
    WriteText(path, "old");
    chmod(path.c_str(), 0640);
    ASSERT_EQ(ReplaceFile(path, "new"), FileError::None);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(FreshFile, TakesThePlaceOfTheOldFileAndKeepsWholeLines) {
    TempDir dir;
    std::string path = dir / "Logfile.txt";
    WriteText(path, "last run's lines\r\n");
    FreshFile log;
    ASSERT_EQ(log.Create(path), FileError::None);
    EXPECT_EQ(ReadText(path), "");
    EXPECT_EQ(log.Append("line 1\r\n"), FileError::None);
    EXPECT_EQ(ReadText(path), "line 1\r\n");  // in place while the run goes on

    // Lines of 10 bytes against a limit of 25: the third is cut back off.
    int code = UnderSizeLimit(25, [&] {
        for (const char* line : {"line 2...\n", "line 3...\n", "line 4...\n"})
            if (FileError error = log.Append(line); error != FileError::None) return error;
        return FileError::None;
    });
    EXPECT_EQ(code, static_cast<int>(FileError::DiskFull));
    EXPECT_EQ(ReadText(path), "line 1\r\nline 2...\n");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Logfile.txt"});
}

TEST(FreshFile, AFailedCreateKeepsWhatWasThere) {
    TempDir dir;
    fs::create_directory(dir / "Logfile.txt");
    WriteText(dir / "Logfile.txt/inner", "kept");
    FreshFile log;
    EXPECT_EQ(log.Create(dir / "Logfile.txt"), FileError::AccessDenied);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Append("line\n"), FileError::InvalidFile);
    EXPECT_EQ(ReadText(dir / "Logfile.txt/inner"), "kept");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Logfile.txt"});
}

}  // namespace
