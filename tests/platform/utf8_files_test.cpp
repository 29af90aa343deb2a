// Files by UTF-8 path for contest mode: what a participant's folder may hold
// (links, FIFOs, any name) is read only when it is a plain file, and results
// are replaced as one step.
#include "platform/utf8_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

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
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new", true));
    EXPECT_EQ(dir.Read("sub/record.json"), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(dir.Path("sub"), entries));
    EXPECT_EQ(entries.size(), 1u) << "a temporary file was left";
    EXPECT_FALSE(platform::WriteFileAtomically(dir.Path("no such folder/x"), "x"));
}

TEST(Utf8Files, ATemporaryFolderIsPrivateAndRemovedWhole) {
    std::string path;
    ASSERT_TRUE(platform::MakeTempFolder("utf8-files", path));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(platform::MakeFolders(path + "/a/b"));
    ASSERT_TRUE(platform::WriteFileAtomically(path + "/a/b/c", "x"));
    EXPECT_TRUE(platform::RemoveTree(path));
    EXPECT_NE(stat(path.c_str(), &st), 0);
}

}  // namespace
