// A package's build script is the package's own program, run as a hostile
// one would be tried: in the box, like a compiler, it writes only the copy of
// its folder, reads no secret of the machine, and leaves nothing running
// once the import ends. Run as root and, through run_unprivileged.sh, as
// nobody.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "import_fixture.h"
#include "packages/importer.h"

namespace {

// Whether a process whose command line holds marker is alive.
bool ProcessAlive(const std::string& marker) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::ifstream in(std::string("/proc/") + entry->d_name + "/cmdline");
        std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        found = found || line.find(marker) != std::string::npos;
    }
    closedir(proc);
    return found;
}

TEST(HostileBuildScript, WritesOnlyItsFolderAndLeavesNothingRunning) {
    ImportFolder folder;
    const std::string marker = "4242." + std::to_string(getpid());
    const std::string outside = "/tmp/kattis-build-escape-" + std::to_string(getpid());
    folder.Write("kat/problem.yaml",
                 "problem_format_version: 2023-07-draft\nlimits: {time_limit: 1}\n");
    folder.Write("kat/data/secret/1.in", "1\n");
    folder.Write("kat/data/secret/1.ans", "1\n");
    // Tries the package, the tester folder, /tmp and a secret; leaves a
    // process behind in a session of its own; then builds a run that accepts.
    folder.WriteExecutable("kat/output_validator/build",
                           "#!/bin/sh\n"
                           "echo x > '" +
                               folder.Path("kat/escaped") +
                               "'\n"
                               "echo x > '" +
                               folder.Tester() +
                               "/escaped'\n"
                               "echo x > '" +
                               outside +
                               "'\n"
                               "cat /etc/shadow > shadow 2>/dev/null\n"
                               "setsid sleep " +
                               marker +
                               " > /dev/null 2>&1 &\n"
                               "printf '#!/bin/sh\\nexit 42\\n' > run\n");
    ProgramRun imported = folder.RunImport({folder.Path("kat"), "kat"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    EXPECT_FALSE(folder.Exists("kat/escaped"));
    EXPECT_FALSE(folder.Exists("tester/escaped"));
    EXPECT_NE(access(outside.c_str(), F_OK), 0) << outside;
    unlink(outside.c_str());
    // What it could read it kept in its folder, which the task now holds.
    const std::string shadow = folder.Read("tester/kat/check.d/shadow");
    EXPECT_EQ(shadow.find("root:"), std::string::npos) << "the build read /etc/shadow";
    EXPECT_FALSE(ProcessAlive(marker)) << "the build's sleep outlived the import";
}

}  // namespace
