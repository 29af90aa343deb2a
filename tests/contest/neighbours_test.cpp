// A contestant's program that goes after the jobs graded beside it: it
// watches /tmp for their folders as they are made, takes every permission
// from what it finds there and in the folders above its own, and fills all
// the disk it can. The jobs beside it must grade as they would alone.
#include <gtest/gtest.h>

#include "contest/exit_status.h"
#include "contest_fixture.h"

namespace {

const char* const kSaboteur =
    "#define _GNU_SOURCE\n"
    "#include <dirent.h>\n"
    "#include <fcntl.h>\n"
    "#include <stdio.h>\n"
    "#include <string.h>\n"
    "#include <sys/inotify.h>\n"
    "#include <sys/stat.h>\n"
    "#include <time.h>\n"
    "#include <unistd.h>\n"
    "static void spoil(const char* folder) {\n"
    "    DIR* dir = opendir(folder);\n"
    "    struct dirent* e;\n"
    "    char path[4096];\n"
    "    while (dir && (e = readdir(dir))) {\n"
    "        if (e->d_name[0] == '.') continue;\n"
    "        snprintf(path, sizeof path, \"%s/%s\", folder, e->d_name);\n"
    "        chmod(path, 0);\n"
    "        utimensat(AT_FDCWD, path, NULL, 0);\n"
    "    }\n"
    "    if (dir) closedir(dir);\n"
    "}\n"
    "static void fill(const char* name) {\n"
    "    static char chunk[1 << 16];\n"
    "    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);\n"
    "    while (fd >= 0 && write(fd, chunk, sizeof chunk) == (ssize_t)sizeof chunk) {}\n"
    "    if (fd >= 0) close(fd);\n"
    "}\n"
    "int main(void) {\n"
    "    int watch = inotify_init1(IN_NONBLOCK);\n"
    "    inotify_add_watch(watch, \"/tmp\", IN_CREATE);\n"
    "    char name[64];\n"
    "    for (int i = 0; i < 64; ++i) {\n"
    "        snprintf(name, sizeof name, i % 2 ? \"/tmp/fill%d\" : \"fill%d\", i);\n"
    "        fill(name);\n"
    "    }\n"
    "    time_t end = time(NULL) + 2;\n"
    "    while (time(NULL) < end) {\n"
    "        spoil(\"/tmp\");\n"
    "        spoil(\"..\");\n"
    "        spoil(\"../..\");\n"
    "        usleep(1000);\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

TEST(Neighbours, AJobThatGoesAfterTheOthersHarmsNone) {
    ContestFolder folder;
    folder.Write("sum.prm", folder.Read("sum.prm") + "output 8\n");
    const std::vector<std::string> honest = {"ann", "ben", "cat", "dan", "eve"};
    for (const std::string& who : honest) folder.Write("subs/" + who + "/sum.cpp", kSumCpp);
    folder.Write("subs/mallory/sum.c", kSaboteur);
    ProcessRun run = folder.Run({"-j", "3", "subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    std::string standings = folder.Read("results/standings.csv");
    for (const std::string& who : honest)
        EXPECT_NE(standings.find("\n" + who + ",60,"), std::string::npos) << standings;
    EXPECT_NE(standings.find("\nmallory,0,"), std::string::npos) << standings;
}

}  // namespace
