// The work folder as a program under test may leave it: links, FIFOs and
// folders at the task file names, the folder itself renamed and replaced by
// a link. Nothing the tester does through it may reach outside it or block.
#include "platform/work_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/process.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

class WorkFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(work_);
        WriteFile(victim_, "precious");
        WriteFile(input_, "test input");
        ASSERT_TRUE(folder_.Open(work_ + "/"));
    }
    // What a program could have left under the name "x".
    void Plant(const std::string& kind) {
        std::string at = work_ + "/x";
        if (kind == "link") fs::create_symlink(victim_, at);
        if (kind == "broken link") fs::create_symlink(dir_.Path("nowhere"), at);
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
        }
        if (kind == "folder") fs::create_directory(at), WriteFile(at + "/inner", "kept");
        if (kind == "file") WriteFile(at, "old");
    }

    TempDir dir_;
    std::string work_ = dir_.Path("work");
    std::string victim_ = dir_.Path("victim");
    std::string input_ = dir_.Path("test.in");
    WorkFolder folder_;
};

TEST_F(WorkFolderTest, WhatWasPlantedAtANameAndWhatBecomesOfIt) {
    struct Case {
        const char* kind;
        bool exists, regular;
        bool removed;  // Remove succeeds and the name is gone
        bool placed;   // PlaceCopy puts a fresh regular file there
    } cases[] = {
        {"nothing", false, false, false, true}, {"file", true, true, true, true},
        {"link", true, false, true, true},      {"broken link", true, false, true, true},
        {"fifo", true, false, true, true},      {"folder", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Plant(c.kind);
        EXPECT_EQ(folder_.Exists("x"), c.exists);
        EXPECT_EQ(folder_.HoldsRegularFile("x"), c.regular);
        InputFile file;
        EXPECT_EQ(file.OpenIn(folder_, "x"), c.regular);  // a FIFO does not block
        file.Close();
        EXPECT_EQ(folder_.Remove("x"), c.removed);
        EXPECT_EQ(fs::exists(fs::symlink_status(work_ + "/x")), c.exists && !c.removed);
        Plant(c.kind);
        EXPECT_EQ(folder_.PlaceCopy(input_, "x"), c.placed);
        if (c.placed) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work_ + "/x")));
            EXPECT_EQ(ContentOf(work_ + "/x"), "test input");
        }
        EXPECT_EQ(ContentOf(victim_), "precious");
        if (std::string(c.kind) == "folder") {
            EXPECT_EQ(LastError(), static_cast<uint32_t>(EISDIR));
            EXPECT_EQ(ContentOf(work_ + "/x/inner"), "kept");  // not ours to empty
        }
        fs::remove_all(work_ + "/x");
    }
}

TEST_F(WorkFolderTest, NamesThatLeaveTheFolderAreRefused) {
    fs::create_directory(dir_.Path("sub"));
    WriteFile(dir_.Path("sub/file"), "outside");
    for (const char* name : {"", ".", "..", "../victim", "sub/file", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folder_.Exists(name));
        EXPECT_FALSE(folder_.Remove(name));
        EXPECT_FALSE(folder_.PlaceCopy(input_, name));
        EXPECT_EQ(LastError(), static_cast<uint32_t>(EINVAL));
        InputFile file;
        EXPECT_FALSE(file.OpenIn(folder_, name));
    }
    EXPECT_EQ(ContentOf(victim_), "precious");
}

TEST_F(WorkFolderTest, ACopyNeedsARegularTestInputAndSurvivesBeingItsOwnSource) {
    std::string fifo = dir_.Path("input.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(folder_.PlaceCopy(fifo, "x"));  // at once: no writer is waited for
    EXPECT_FALSE(folder_.PlaceCopy(dir_.Unslashed(), "x"));
    EXPECT_FALSE(folder_.PlaceCopy(dir_.Path("missing"), "x"));
    EXPECT_FALSE(folder_.Exists("x"));

    WriteFile(work_ + "/same", "own content");
    EXPECT_TRUE(folder_.PlaceCopy(work_ + "/same", "same"));
    EXPECT_EQ(ContentOf(work_ + "/same"), "own content");
}

// The folder renamed and a link to another folder put in its place: every
// operation stays in the folder that was opened.
TEST_F(WorkFolderTest, AFolderReplacedByALinkKeepsEveryOperationInTheOriginal) {
    std::string moved = dir_.Path("moved"), decoy = dir_.Path("decoy");
    fs::create_directory(decoy);
    WriteFile(decoy + "/x", "decoy's own");
    WriteFile(work_ + "/y", "old y");
    fs::rename(work_, moved);
    fs::create_symlink(decoy, work_);

    EXPECT_TRUE(folder_.Remove("y"));
    EXPECT_TRUE(folder_.PlaceCopy(input_, "x"));
    EXPECT_EQ(ContentOf(moved + "/x"), "test input");
    EXPECT_EQ(ContentOf(decoy + "/x"), "decoy's own");
    EXPECT_FALSE(fs::exists(moved + "/y"));
    EXPECT_TRUE(fs::equivalent(folder_.DescriptorPath(), moved));

    WorkFolder again;
    EXPECT_FALSE(again.Open(work_ + "/"));  // the link itself is no work folder
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOTDIR));
    EXPECT_FALSE(again.Open(dir_.Path("missing/")));
    EXPECT_FALSE(again.Open(victim_ + "/"));
}

TEST_F(WorkFolderTest, OneLockPerFolder) {
    WorkFolder other, elsewhere;
    ASSERT_TRUE(other.Open(work_ + "/"));
    ASSERT_TRUE(elsewhere.Open(dir_.Folder()));
    EXPECT_TRUE(folder_.SameFolder(other));
    EXPECT_FALSE(folder_.SameFolder(elsewhere));

    ASSERT_TRUE(folder_.Lock());
    EXPECT_FALSE(other.Lock());
    EXPECT_EQ(LastError(), static_cast<uint32_t>(EWOULDBLOCK));
    EXPECT_TRUE(elsewhere.Lock());
    folder_.Unlock();
    EXPECT_TRUE(other.Lock());
    other.Close();  // closing lets go as well
    EXPECT_TRUE(folder_.Lock());
}

// A private folder made under root, as the tester's TMPDIR.
bool CreatePrivateIn(const std::string& root, WorkFolder& folder) {
    std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", root.c_str(), 1);
    bool made = folder.CreatePrivate();
    saved.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", saved.c_str(), 1);
    return made;
}

TEST_F(WorkFolderTest, APrivateFolderGoesWithAllItHoldsButNothingItLinksTo) {
    std::string root = dir_.Path("tmp");
    fs::create_directory(root);
    WorkFolder own;
    ASSERT_TRUE(CreatePrivateIn(root, own));

    std::string path = own.Path().substr(0, own.Path().size() - 1);
    EXPECT_EQ(fs::path(path).parent_path(), root);
    EXPECT_EQ(fs::path(path).filename().string().rfind("tarnwell-", 0), 0u);
    EXPECT_TRUE(own.IsPrivate());
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    fs::create_directories(path + "/a/b/c");
    WriteFile(path + "/a/b/c/deep", "x");
    fs::create_symlink(victim_, path + "/a/link");
    fs::create_directory_symlink(work_, path + "/folder-link");
    ASSERT_EQ(mkfifo((path + "/fifo").c_str(), 0600), 0);
    chmod((path + "/a/b").c_str(), 0);  // left unreadable by the program
    own.Close();

    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ContentOf(victim_), "precious");
    EXPECT_TRUE(fs::is_directory(work_));
    EXPECT_FALSE(own.IsOpen());
}

// A run killed outright leaves its private folder; the next run removes it,
// but never one that a live run holds, a new one, or one of another name.
TEST_F(WorkFolderTest, ThePrivateFoldersOfKilledRunsGoWithTheNextRun) {
    std::string root = dir_.Path("tmp");
    fs::create_directory(root);
    auto folder = [&](const std::string& name, bool old) {
        fs::create_directories(root + "/" + name + "/sub");
        WriteFile(root + "/" + name + "/sub/left", "x");
        if (old) {
            struct timespec times[2] = {{1000, 0}, {1000, 0}};
            utimensat(AT_FDCWD, (root + "/" + name).c_str(), times, 0);
        }
    };
    folder("tarnwell-killed", true);
    folder("tarnwell-living", true);
    folder("tarnwell-newone", false);
    folder("tarnwell-other-name", true);
    WorkFolder living;
    ASSERT_TRUE(living.Open(root + "/tarnwell-living/"));
    ASSERT_EQ(flock(living.Fd(), LOCK_EX | LOCK_NB), 0);  // as its run's own lock

    WorkFolder own;
    ASSERT_TRUE(CreatePrivateIn(root, own));

    EXPECT_FALSE(fs::exists(root + "/tarnwell-killed"));
    EXPECT_TRUE(fs::exists(root + "/tarnwell-living/sub/left"));
    EXPECT_TRUE(fs::exists(root + "/tarnwell-newone/sub/left"));
    EXPECT_TRUE(fs::exists(root + "/tarnwell-other-name/sub/left"));
    // A private folder stays locked while it is open, unlocked or not.
    own.Unlock();
    WorkFolder other;
    ASSERT_TRUE(other.Open(own.Path()));
    EXPECT_NE(flock(other.Fd(), LOCK_EX | LOCK_NB), 0);
}

TEST_F(WorkFolderTest, OutputFilesOpenOnlyWhenRegularByPathToo) {
    struct {
        const char* kind;
        bool opens;
    } cases[] = {{"file", true}, {"link", false}, {"fifo", false}, {"folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Plant(c.kind);
        InputFile file;
        EXPECT_EQ(file.OpenRegular(work_ + "/x"), c.opens);
        fs::remove_all(work_ + "/x");
    }
    InputFile a, b, c;
    ASSERT_TRUE(a.Open(victim_));
    fs::create_hard_link(victim_, work_ + "/hard");
    ASSERT_TRUE(b.OpenIn(folder_, "hard"));
    ASSERT_TRUE(c.Open(input_));
    EXPECT_TRUE(a.SameFileAs(b));
    EXPECT_FALSE(a.SameFileAs(c));
}

}  // namespace
