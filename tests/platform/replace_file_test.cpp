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

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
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
    std::string path = dir.Path("report.res");
    std::string old(300, 'o');
    WriteFile(path, old);
    std::string bigger(5000, 'n');
    EXPECT_EQ(UnderSizeLimit(1000, [&] { return ReplaceFile(path, bigger); }),
              static_cast<int>(FileError::DiskFull));
    EXPECT_EQ(ContentOf(path), old);
    EXPECT_EQ(Names(dir.Unslashed()), std::vector<std::string>{"report.res"});

    EXPECT_EQ(ReplaceFile(path, bigger), FileError::None);
    EXPECT_EQ(ContentOf(path), bigger);
    EXPECT_EQ(Names(dir.Unslashed()), std::vector<std::string>{"report.res"});
}

TEST(ReplaceFile, WhereNoFileCanBeMade) {
    TempDir dir;
    WriteFile(dir.Path("file"), "a file");
    fs::create_directory(dir.Path("folder"));
    WriteFile(dir.Path("folder/inner"), "kept");
    struct {
        std::string path;
        FileError error;
    } cases[] = {
        {dir.Path("file/below"), FileError::BadPath},
        {dir.Path("missing/x"), FileError::FileNotFound},
        {dir.Path("folder"), FileError::AccessDenied},
        {dir.Folder(), FileError::AccessDenied},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceFile(c.path, "new"), c.error) << c.path;
    }
    EXPECT_EQ(ContentOf(dir.Path("file")), "a file");
    EXPECT_EQ(ContentOf(dir.Path("folder/inner")), "kept");
    EXPECT_EQ(Names(dir.Unslashed()), (std::vector<std::string>{"file", "folder"}));
}

TEST(ReplaceFile, ALinkAtTheDestinationIsReplacedNotFollowed) {
    TempDir dir;
    WriteFile(dir.Path("victim"), "precious");
    fs::create_symlink(dir.Path("victim"), dir.Path("report.res"));
    EXPECT_EQ(ReplaceFile(dir.Path("report.res"), "report"), FileError::None);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.Path("report.res"))));
    EXPECT_EQ(ContentOf(dir.Path("report.res")), "report");
    EXPECT_EQ(ContentOf(dir.Path("victim")), "precious");
}

TEST(ReplaceFile, AReplacedFileKeepsItsPermissions) {
    TempDir dir;
    std::string path = dir.Path("report.res");
    WriteFile(path, "old");
    chmod(path.c_str(), 0640);
    ASSERT_EQ(ReplaceFile(path, "new"), FileError::None);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(FreshFile, TakesThePlaceOfTheOldFileAndKeepsWholeLines) {
    TempDir dir;
    std::string path = dir.Path("Logfile.txt");
    WriteFile(path, "last run's lines\r\n");
    FreshFile log;
    ASSERT_EQ(log.Create(path), FileError::None);
    EXPECT_EQ(ContentOf(path), "");
    EXPECT_EQ(log.Append("line 1\r\n"), FileError::None);
    EXPECT_EQ(ContentOf(path), "line 1\r\n");  // in place while the run goes on

    // Lines of 10 bytes against a limit of 25: the third is cut back off.
    int code = UnderSizeLimit(25, [&] {
        for (const char* line : {"line 2...\n", "line 3...\n", "line 4...\n"})
            if (FileError error = log.Append(line); error != FileError::None) return error;
        return FileError::None;
    });
    EXPECT_EQ(code, static_cast<int>(FileError::DiskFull));
    EXPECT_EQ(ContentOf(path), "line 1\r\nline 2...\n");
    EXPECT_EQ(Names(dir.Unslashed()), std::vector<std::string>{"Logfile.txt"});
}

// A writer killed without closing: every line Append returned for is in the
// file (none held back in the process), and what was synced stays synced.
TEST(FreshFile, LinesAreInTheFileWhenAppendReturnsEvenIfTheWriterIsKilled) {
    TempDir dir;
    std::string path = dir.Path("Logfile.txt");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FreshFile log;
        bool ok = log.Create(path) == FileError::None &&
                  log.Append("line 1\r\n") == FileError::None && log.Sync() == FileError::None &&
                  log.Synced() && log.Append("line 2\r\n") == FileError::None && !log.Synced();
        char done = ok ? 'y' : 'n';
        (void)!write(ready[1], &done, 1);
        pause();  // killed here, with line 2 not synced and the file open
        _exit(0);
    }
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(done, 'y');
    EXPECT_EQ(ContentOf(path), "line 1\r\nline 2\r\n");
}

TEST(FreshFile, CloseSyncsWhatWasLeftAndASecondCloseDoesNothing) {
    TempDir dir;
    FreshFile log;
    ASSERT_EQ(log.Create(dir.Path("Logfile.txt")), FileError::None);
    EXPECT_TRUE(log.Synced());  // the empty file is on the disk at once
    ASSERT_EQ(log.Append("line 1\r\n"), FileError::None);
    EXPECT_FALSE(log.Synced());
    EXPECT_EQ(log.Close(), FileError::None);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Close(), FileError::None);
    EXPECT_EQ(log.Sync(), FileError::InvalidFile);
    EXPECT_EQ(ContentOf(dir.Path("Logfile.txt")), "line 1\r\n");
}

TEST(FreshFile, AFailedCreateKeepsWhatWasThere) {
    TempDir dir;
    fs::create_directory(dir.Path("Logfile.txt"));
    WriteFile(dir.Path("Logfile.txt/inner"), "kept");
    FreshFile log;
    EXPECT_EQ(log.Create(dir.Path("Logfile.txt")), FileError::AccessDenied);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Append("line\n"), FileError::InvalidFile);
    EXPECT_EQ(ContentOf(dir.Path("Logfile.txt/inner")), "kept");
    EXPECT_EQ(Names(dir.Unslashed()), std::vector<std::string>{"Logfile.txt"});
}

}  // namespace
