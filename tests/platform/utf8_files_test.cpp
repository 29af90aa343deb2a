// Files by UTF-8 path for contest mode: what a participant's folder may hold
// (links, FIFOs, any name) is read only when it is a plain file, and results
// are replaced as one step.
#include "platform/utf8_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/environment.h"
#include "support/temp_dir.h"

namespace {

// The limit is inclusive: the five bytes are read with a limit of 5 and refused with 4. The link
// leads to that same readable file and the limit of 100 leaves room, so it is refused for being a
// link. The FIFO has no writer, so an open that waited for one would hang the test here.
TEST(Utf8Files, OnlyAPlainFileOfAtMostTheSizeGivenIsRead) {
    TempDir dir("utf8-files");
    dir.Write("файл.txt", "12345");
    symlink(dir.Path("файл.txt").c_str(), dir.Path("link").c_str());
    mkfifo(dir.Path("fifo").c_str(), 0600);
    std::string bytes;
    EXPECT_TRUE(platform::ReadRegularFile(dir.Path("файл.txt"), 5, bytes));
    EXPECT_EQ(bytes, "12345");
    for (const char* refused : {"link", "fifo", "missing", ""})
        EXPECT_FALSE(platform::ReadRegularFile(dir.Path(refused), 100, bytes)) << refused;
    EXPECT_FALSE(platform::ReadRegularFile(dir.Path("файл.txt"), 4, bytes)) << "too large";

    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(dir.Folder(), entries));
    // Each entry becomes "name:kind", with the kind as its enum number: 0 for the plain file, 2
    // for both the link and the FIFO. The one string also fixes the order, in which the Cyrillic
    // name follows the ASCII ones.
    std::string kinds;
    for (const auto& entry : entries)
        kinds += entry.name + ":" + std::to_string(static_cast<int>(entry.kind)) + " ";
    EXPECT_EQ(kinds, "fifo:2 link:2 файл.txt:0 ");
}

TEST(Utf8Files, AnAtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir("utf8-files");
    std::string path = dir.Path("sub/record.json");
    ASSERT_TRUE(platform::MakeFolders(dir.Path("sub")));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    // The third argument makes the result executable: mode 0755 below, against 0644 when it is
    // left out.
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new", true));
    EXPECT_EQ(dir.Read("sub/record.json"), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    // The folder was made for this record alone, so a single entry means that both writes cleaned
    // up after themselves.
    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(dir.Path("sub"), entries));
    EXPECT_EQ(entries.size(), 1u) << "a temporary file was left";
    // A missing parent folder is a failure; the write does not create it.
    EXPECT_FALSE(platform::WriteFileAtomically(dir.Path("no such folder/x"), "x"));
}

TEST(Utf8Files, AnAtomicWriteSetsItsModeAndTakesNamesOutsideCodePage1251) {
    TempDir dir("utf8-files");
    // Not in code page 1251: the path must reach the file system as it is.
    std::string path = dir.Write("結果.json", "old");
    // 0600 differs from the mode a plain write gives, so a mode carried over from the replaced
    // file would show.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(dir.Read("結果.json"), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the mode asked for, not the old file's";
}

TEST(Utf8Files, DescriptorsOpenForWritingAndReading) {
    TempDir dir("utf8-files");
    // The old content is longer than the new: without truncation the file would read "newonger old
    // content".
    std::string path = dir.Write("вывод 出力", "a longer old content");
    platform::UniqueFd out = platform::CreateForWriting(path);
    ASSERT_TRUE(out.Valid());
    ASSERT_EQ(write(out.Get(), "new", 3), 3);
    out.Reset();
    EXPECT_EQ(dir.Read("вывод 出力"), "new") << "the old content is cut";
    platform::UniqueFd in = platform::OpenForReading(path);
    ASSERT_TRUE(in.Valid());
    // The buffer has room for more than the three bytes, so a count of 3 shows that the file ends
    // there.
    char bytes[8] = {};
    EXPECT_EQ(read(in.Get(), bytes, sizeof bytes), 3);
    EXPECT_EQ(write(in.Get(), "x", 1), -1) << "read only";
    EXPECT_FALSE(platform::OpenForReading(dir.Path("missing")).Valid());
    EXPECT_FALSE(platform::CreateForWriting(dir.Path("missing/file")).Valid());
}

TEST(Utf8Files, TemporaryFoldersGoWhereTmpdirSays) {
    TempDir dir("utf8-files");
    // TMPDIR belongs to the whole test process, so it is put back before the results are checked.
    std::string saved = platform::EnvironmentValue("TMPDIR");
    ASSERT_EQ(setenv("TMPDIR", dir.Folder().c_str(), 1), 0);  // trailing '/' dropped
    std::string root = platform::TempFolderRoot();
    std::string made;
    // The result is kept rather than asserted at once, since a failed ASSERT would return with
    // TMPDIR still changed.
    bool ok = platform::MakeTempFolder("stem", made);
    ASSERT_EQ(unsetenv("TMPDIR"), 0);
    std::string fallback = platform::TempFolderRoot();
    if (!saved.empty()) setenv("TMPDIR", saved.c_str(), 1);
    EXPECT_EQ(root + "/", dir.Folder());
    ASSERT_TRUE(ok);
    // rfind from position 0 can match only at the start, so this checks the prefix; what follows
    // "stem-" is left open.
    EXPECT_EQ(made.rfind(dir.Folder() + "stem-", 0), 0u) << made;
    EXPECT_EQ(fallback, "/tmp");
}

TEST(Utf8Files, ATemporaryFolderIsPrivateAndRemovedWhole) {
    std::string path;
    ASSERT_TRUE(platform::MakeTempFolder("utf8-files", path));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Nested folders with a file at the bottom make RemoveTree work from the inside out, as a
    // folder that still holds something cannot be removed.
    ASSERT_TRUE(platform::MakeFolders(path + "/a/b"));
    ASSERT_TRUE(platform::WriteFileAtomically(path + "/a/b/c", "x"));
    EXPECT_TRUE(platform::RemoveTree(path));
    EXPECT_NE(stat(path.c_str(), &st), 0);
}

}  // namespace
