// Files by UTF-8 path with links followed, as the package import reads a
// package: a link counts as what it leads to, and copies are made of that.
#include "platform/followed_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

namespace followed = platform::followed;

std::string Joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names) all += name + " ";
    return all;
}

TEST(FollowedFiles, AListingSortsFilesAndFoldersApartAndFollowsLinks) {
    TempDir dir("followed");
    dir.Write("тест 2", "2");
    dir.Write("1", "1");
    dir.Write("sub/x", "x");
    ASSERT_EQ(symlink(dir.Path("1").c_str(), dir.Path("link-to-file").c_str()), 0);
    ASSERT_EQ(symlink(dir.Path("sub").c_str(), dir.Path("link-to-folder").c_str()), 0);
    ASSERT_EQ(symlink(dir.Path("missing").c_str(), dir.Path("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    std::vector<std::string> files, folders;
    ASSERT_TRUE(followed::ListFolder(dir.Folder(), files, folders));
    EXPECT_EQ(Joined(files), "1 link-to-file тест 2 ");
    EXPECT_EQ(Joined(folders), "link-to-folder sub ");
    EXPECT_FALSE(followed::ListFolder(dir.Path("missing"), files, folders));

    EXPECT_TRUE(followed::IsFile(dir.Path("link-to-file")));
    EXPECT_TRUE(followed::IsFolder(dir.Path("link-to-folder")));
    EXPECT_FALSE(followed::IsFile(dir.Path("dangling")));
    EXPECT_TRUE(followed::Exists(dir.Path("dangling"))) << "a dangling link is there";
    EXPECT_FALSE(followed::Exists(dir.Path("missing")));
    EXPECT_TRUE(followed::SameFile(dir.Path("link-to-file"), dir.Path("1")));
    EXPECT_FALSE(followed::SameFile(dir.Path("1"), dir.Path("тест 2")));
    EXPECT_EQ(followed::FolderBaseName(dir.Path("sub/..")), followed::FolderBaseName(dir.Folder()));
    EXPECT_EQ(followed::FolderBaseName(dir.Path("sub/")), "sub");
    uint64_t size = 0;
    ASSERT_TRUE(followed::FileSize(dir.Path("тест 2"), size));
    EXPECT_EQ(size, 1u);
}

TEST(FollowedFiles, OnlyAFileWithAnExecuteBitIsExecutable) {
    TempDir dir("followed");
    std::string program = dir.Write("program", "#!/bin/sh\n");
    std::string plain = dir.Write("plain", "#!/bin/sh\n");
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    ASSERT_EQ(chmod(plain.c_str(), 0644), 0);
    dir.Write("folder/x", "");
    EXPECT_TRUE(followed::IsExecutableFile(program));
    EXPECT_FALSE(followed::IsExecutableFile(plain));
    EXPECT_FALSE(followed::IsExecutableFile(dir.Path("folder"))) << "a folder has x bits too";
    EXPECT_FALSE(followed::IsExecutableFile(dir.Path("missing")));
}

TEST(FollowedFiles, CopiesReplaceOnlyWhenAskedAndLinksGiveTheirTarget) {
    TempDir dir("followed");
    dir.Write("from", "new");
    dir.Write("to", "old");
    std::string error;
    EXPECT_FALSE(followed::CopyFile(dir.Path("from"), dir.Path("to"), false, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read("to"), "old");
    EXPECT_TRUE(followed::CopyFile(dir.Path("from"), dir.Path("to"), true, error));
    EXPECT_EQ(dir.Read("to"), "new");
    EXPECT_FALSE(followed::CopyFile(dir.Path("missing"), dir.Path("x"), true, error));

    ASSERT_EQ(symlink(dir.Path("from").c_str(), dir.Path("link").c_str()), 0);
    bool linked = false;
    ASSERT_TRUE(followed::LinkOrCopy(dir.Path("link"), dir.Path("placed"), linked, error)) << error;
    EXPECT_TRUE(linked) << "one file system: a hard link";
    struct stat placed, target;
    ASSERT_EQ(lstat(dir.Path("placed").c_str(), &placed), 0);
    ASSERT_EQ(stat(dir.Path("from").c_str(), &target), 0);
    EXPECT_TRUE(S_ISREG(placed.st_mode)) << "the file the link names, not the link";
    EXPECT_EQ(placed.st_ino, target.st_ino);
    EXPECT_FALSE(followed::LinkOrCopy(dir.Path("from"), dir.Path("placed"), linked, error))
        << "to must not exist";
    EXPECT_FALSE(followed::LinkOrCopy(dir.Path("missing"), dir.Path("y"), linked, error));
}

TEST(FollowedFiles, EmptyingAFolderRemovesItsTreeButNotWhatLinksLeadTo) {
    TempDir dir("followed");
    dir.Write("outside/kept", "k");
    dir.Write("work/a", "a");
    dir.Write("work/deep/b/c", "c");
    ASSERT_EQ(symlink(dir.Path("outside").c_str(), dir.Path("work/link").c_str()), 0);
    followed::EmptyFolder(dir.Path("work"));
    std::vector<std::string> files, folders;
    ASSERT_TRUE(followed::ListFolder(dir.Path("work"), files, folders));
    EXPECT_TRUE(files.empty() && folders.empty()) << Joined(files) << Joined(folders);
    EXPECT_FALSE(followed::Exists(dir.Path("work/link")));
    EXPECT_EQ(dir.Read("outside/kept"), "k");
    followed::EmptyFolder(dir.Path("new/made"));
    EXPECT_TRUE(followed::IsFolder(dir.Path("new/made")));

    std::string error;
    EXPECT_TRUE(followed::MakeFolder(dir.Path("x/y/z"), error));
    EXPECT_TRUE(followed::MakeFolder(dir.Path("x/y/z"), error)) << "already there";
    EXPECT_FALSE(followed::MakeFolder(dir.Path("outside/kept/sub"), error));
    EXPECT_NE(error.find("outside/kept/sub"), std::string::npos) << error;
    EXPECT_TRUE(followed::RemovePath(dir.Path("x"), error));
    EXPECT_FALSE(followed::Exists(dir.Path("x")));
}

}  // namespace
