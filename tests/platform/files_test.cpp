// Files: copy, existence, listing, whole-file and chunked reads, on a scratch
// folder.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "helper_programs.h"
#include "platform/charset.h"
#include "platform/process.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
using namespace platform_test;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    TempDir dir_;
};

// A text of n bytes that differs from place to place.
std::string Pattern(size_t n) {
    std::string text(n, '\0');
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

TEST_F(FilesTest, CopyReplacesWhatTheTargetHeld) {
    struct Case {
        const char* what;
        size_t sourceSize;
        size_t oldTargetSize;  // 0: no target yet
    };
    const Case cases[] = {
        {"onto a longer file", 10, 100000},
        {"onto a new file", 3000000, 0},  // several read rounds
        {"an empty file", 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string from = dir_.Path("from"), to = dir_.Path("to");
        WriteFile(from, Pattern(c.sourceSize));
        fs::remove(to);
        if (c.oldTargetSize > 0) WriteFile(to, std::string(c.oldTargetSize, 'x'));
        EXPECT_TRUE(CopyFile(from, to));
        EXPECT_EQ(ReadFile(to).value_or(""), Pattern(c.sourceSize));
    }
}

TEST_F(FilesTest, CopyFailuresLeaveTheSourceAlone) {
    std::string from = dir_.Path("from");
    WriteFile(from, "keep me");
    SetLastError(0);
    EXPECT_FALSE(CopyFile(dir_.Path("missing"), dir_.Path("to")));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
    EXPECT_FALSE(fs::exists(dir_.Path("to")));
    EXPECT_FALSE(CopyFile(from, dir_.Path("no-folder/to")));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
    EXPECT_FALSE(CopyFile(from, from));  // onto itself
    EXPECT_EQ(ReadFile(from).value_or(""), "keep me");
}

TEST_F(FilesTest, ExistenceStopsAtTheLengthOfAPathField) {
    // Real files whose full paths are 259 and 260 characters long.
    ASSERT_LT(dir_.Folder().size(), 150u);
    std::string folder = dir_.Path(std::string(201 - dir_.Folder().size(), 'd'));
    fs::create_directory(folder);
    std::string fits = folder + "/" + std::string(kMaxPath - 1 - folder.size() - 1, 'f');
    std::string tooLong = fits + "g";
    ASSERT_EQ(fits.size(), kMaxPath - 1);
    WriteFile(fits, "");
    WriteFile(tooLong, "");

    EXPECT_TRUE(FileExists(fits));
    EXPECT_TRUE(FileExists(folder));  // a folder counts
    EXPECT_FALSE(FileExists(tooLong));
    EXPECT_FALSE(FileExists(dir_.Path("missing")));
    EXPECT_TRUE(IsRegularFile(fits));
    EXPECT_FALSE(IsRegularFile(folder));
}

TEST_F(FilesTest, DeleteRemovesAFileOnce) {
    std::string path = dir_.Path("file");
    WriteFile(path, "x");
    EXPECT_TRUE(DeleteFile(path));
    EXPECT_FALSE(fs::exists(path));
    SetLastError(0);
    EXPECT_FALSE(DeleteFile(path));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
}

TEST_F(FilesTest, ListFilesTakesRegularFilesWithTheSuffixSorted) {
    for (const char* name :
         {"b.prm", "a.prm", "c.txt", "A.PRM", "x.prm.bak", "Тест.prm", "中.prm"}) {
        WriteFile(dir_.Path(name), "");
    }
    fs::create_directory(dir_.Path("folder.prm"));
    fs::create_symlink(dir_.Path("a.prm"), dir_.Path("link.prm"));
    fs::create_symlink(dir_.Path("missing"), dir_.Path("broken.prm"));

    std::vector<std::string> names;
    ASSERT_TRUE(ListFiles(dir_.Folder(), ".prm", names));
    // The suffix matches in either case; capitals and Cyrillic sort by byte
    // value; "中" has no code page 1251 form.
    std::vector<std::string> expected = {"A.PRM", "a.prm", "b.prm", "link.prm",
                                         Cp1251Text("Тест.prm")};
    EXPECT_EQ(names, expected);

    EXPECT_FALSE(ListFiles(dir_.Path("missing"), ".prm", names));
    EXPECT_TRUE(names.empty());
}

TEST_F(FilesTest, WholeFileRoundTripAndErrors) {
    std::string path = dir_.Path("settings");
    std::string bytes("line\r\n\0\xff", 8);
    EXPECT_EQ(WriteWholeFile(path, bytes), FileError::None);
    std::string back = "old";
    EXPECT_EQ(ReadWholeFile(path, back), FileError::None);
    EXPECT_EQ(back, bytes);

    EXPECT_EQ(ReadWholeFile(dir_.Path("missing"), back), FileError::FileNotFound);
    EXPECT_EQ(WriteWholeFile(dir_.Path("missing/file"), bytes), FileError::FileNotFound);
    EXPECT_EQ(ReadWholeFile(dir_.Folder(), back), FileError::AccessDenied);  // a folder
    EXPECT_EQ(ReadWholeFile(path + "/below", back), FileError::BadPath);
}

TEST(FileErrorTest, ErrnoMapsToTheReportedKind) {
    const std::pair<int, FileError> cases[] = {
        {0, FileError::None},
        {ENOENT, FileError::FileNotFound},
        {ENOTDIR, FileError::BadPath},
        {ENAMETOOLONG, FileError::BadPath},
        {EINVAL, FileError::BadPath},
        {EMFILE, FileError::TooManyOpenFiles},
        {ENFILE, FileError::TooManyOpenFiles},
        {EACCES, FileError::AccessDenied},
        {EPERM, FileError::AccessDenied},
        {EROFS, FileError::AccessDenied},
        {EBADF, FileError::InvalidFile},
        {EBUSY, FileError::RemoveCurrentDir},
        {ETXTBSY, FileError::SharingViolation},
        {ENOSPC, FileError::DiskFull},
        {EDQUOT, FileError::DiskFull},
        {EIO, FileError::HardIO},
        {ESPIPE, FileError::BadSeek},
        {EWOULDBLOCK, FileError::LockViolation},
        {ECONNRESET, FileError::Generic},
    };
    for (const auto& [err, kind] : cases) {
        EXPECT_EQ(FileErrorFromErrno(err), kind) << "errno " << err;
    }
}

TEST_F(FilesTest, HeadAndChunkedReads) {
    std::string path = dir_.Path("data");
    std::string content = Pattern(100001);
    WriteFile(path, content);

    std::string head;
    EXPECT_TRUE(ReadFileHead(path, 4, head));
    EXPECT_EQ(head, content.substr(0, 4));
    EXPECT_TRUE(ReadFileHead(path, 1 << 20, head));
    EXPECT_EQ(head, content);
    EXPECT_FALSE(ReadFileHead(dir_.Path("missing"), 4, head));

    InputFile file;
    ASSERT_TRUE(file.Open(path));
    std::string read;
    char chunk[4096];
    for (long n; (n = file.Read(chunk, sizeof chunk)) > 0;) read.append(chunk, n);
    EXPECT_EQ(read, content);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Read(chunk, sizeof chunk), -1);
    EXPECT_FALSE(file.Open(dir_.Path("missing")));
}

TEST_F(FilesTest, ExecutablePathNamesThisProgram) {
    std::string path;
    ASSERT_TRUE(ExecutablePath(path));
    EXPECT_EQ(fs::path(path).filename(), "platform_tests");
    EXPECT_TRUE(fs::equivalent(path, "/proc/self/exe"));
    std::string head;
    EXPECT_TRUE(ReadFileHead(path, 4, head));
    EXPECT_EQ(head,
              "\x7f"
              "ELF");
}

TEST_F(FilesTest, CurrentDirectoryEndsWithASlash) {
    std::string saved;
    ASSERT_TRUE(CurrentDirectory(saved));
    std::string folder = dir_.Path("папка");
    fs::create_directory(folder);
    std::string folderCp1251;
    ASSERT_TRUE(Utf8ToCp1251(fs::canonical(folder).string(), folderCp1251));

    ASSERT_TRUE(ChangeDirectory(folderCp1251));
    std::string now;
    EXPECT_TRUE(CurrentDirectory(now));
    EXPECT_TRUE(ChangeDirectory(saved));
    EXPECT_EQ(now, folderCp1251 + "/");
    EXPECT_FALSE(ChangeDirectory(dir_.Path("missing")));
}

}  // namespace
