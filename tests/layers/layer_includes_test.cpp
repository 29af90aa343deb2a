// The layers include only what lies below them, and only the window includes Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "layer_rules.h"
#include "support/temp_dir.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(LayerIncludes, TheTesterKeepsTheRule) {
    std::vector<std::string> found = FindLayerViolations(TESTER_FOLDER);
    EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST(LayerIncludes, EachLayerMayIncludeOnlyWhatItUses) {
    struct Case {
        const char* file;
        const char* line;
        bool breaks;
    } cases[] = {
        {"engine/a.cpp", "#include \"platform/files.h\"", false},
        {"engine/a.cpp", "#include \"engine/limits.h\"", false},
        {"engine/a.cpp", "#include \"judge/judge.h\"", true},
        {"platform/a.h", "#include \"engine/limits.h\"", true},
        {"judge/a.cpp", "#include \"engine/task_document.h\"", false},
        {"judge/a.cpp", "#include \"cli/options.h\"", true},
        {"cli/a.cpp", "#include \"judge/reports.h\"", false},
        {"cli/a.cpp", "#include \"ui/report_view.h\"", true},
        {"ui/a.cpp", "#include \"cli/console_view.h\"", true},
        {"ui/a.cpp", "#include \"judge/judge.h\"", false},
        {"contest/a.cpp", "#include \"cli/console_view.h\"", true},
        {"contest/a.cpp", "#include \"cli/json_report.h\"", true},
        {"packages/a.cpp", "#include \"cli/options.h\"", true},
        {"verify/a.cpp", "#include \"cli/program_hint.h\"", true},
        {"contest/a.cpp", "#include \"console/run_json.h\"", false},
        {"packages/a.cpp", "#include \"console/command_line.h\"", false},
        {"verify/a.cpp", "#include \"console/progress_line.h\"", false},
        {"cli/a.cpp", "#include \"console/exit_status.h\"", false},
        {"console/a.cpp", "#include \"platform/charset.h\"", false},
        {"console/a.cpp", "#include \"engine/limits.h\"", true},
        {"console/a.h", "#include \"cli/options.h\"", true},
        {"console/a.h", "#include \"contest/job.h\"", true},
        {"judge/a.cpp", "#include \"console/run_json.h\"", true},
        {"contest/a.cpp", "#include \"ui/ui_prompts.h\"", true},
        {"packages/a.cpp", "#include \"engine/settings_parser.h\"", false},
        {"packages/a.cpp", "#include \"ui/qt_text.h\"", true},
        {"verify/a.cpp", "#include \"contest/pool.h\"", false},
        {"verify/a.cpp", "#include \"packages/importer.h\"", false},
        {"verify/a.cpp", "#include \"ui/qt_text.h\"", true},
        {"contest/a.cpp", "#include \"verify/report.h\"", true},
        // The language table lies below everything that compiles and runs programs.
        {"languages/a.cpp", "#include \"engine/box_run.h\"", false},
        {"languages/a.cpp", "#include \"judge/judge.h\"", true},
        {"languages/a.cpp", "#include \"cli/options.h\"", true},
        {"languages/a.cpp", "#include \"contest/job.h\"", true},
        {"languages/a.cpp", "#include \"packages/importer.h\"", true},
        {"contest/a.cpp", "#include \"languages/compile.h\"", false},
        {"packages/a.cpp", "#include \"languages/language_table.h\"", false},
        {"verify/a.cpp", "#include \"languages/language_table.h\"", false},
        {"engine/a.cpp", "#include \"languages/language_table.h\"", true},
        {"packages/a.cpp", "#include \"verify/report.h\"", true},
        {"tools/a.cpp", "#include <vector>", true},  // a folder that is no layer
        {"engine/a.cpp", "  #  include   \"ui/x.h\"", true},
        {"engine/a.cpp", "// #include \"ui/x.h\"", false},
        {"engine/a.cpp", "#include <queue>", false},
        {"ui/a.cpp", "#include \"a_test.moc\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!IncludeProblem(c.file, c.line).empty(), c.breaks) << c.file << " " << c.line;
}

TEST(LayerLinks, TheTesterKeepsTheRule) {
    EXPECT_EQ(LayerCircle(), "");
    std::map<std::string, std::string> libraries = LayerLibraries(TESTER_FOLDER);
    EXPECT_EQ(libraries["tarnwell_cli"], "cli");
    EXPECT_EQ(libraries["tarnwell_console"], "console");
    EXPECT_EQ(libraries["tarnwell_platform_shared"], "platform");
    std::vector<std::string> found = FindLinkViolations(TESTER_FOLDER);
    EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST(LayerLinks, EachLayerLinksOnlyWhatItUses) {
    const std::map<std::string, std::string> libraries = {
        {"tarnwell_platform", "platform"}, {"tarnwell_engine", "engine"},
        {"tarnwell_judge", "judge"},       {"tarnwell_console", "console"},
        {"tarnwell_cli", "cli"},           {"tarnwell_contest", "contest"},
        {"tarnwell_packages", "packages"}, {"tarnwell_ui", "ui"}};
    const struct {
        const char* layer;
        const char* library;
        bool breaks;
    } cases[] = {
        {"contest", "tarnwell_cli", true},
        {"packages", "tarnwell_cli", true},
        {"verify", "tarnwell_cli", true},
        {"contest", "tarnwell_console", false},
        {"packages", "tarnwell_console", false},
        {"verify", "tarnwell_contest", false},
        {"cli", "tarnwell_console", false},
        {"cli", "tarnwell_contest", true},
        {"console", "tarnwell_platform", false},
        {"console", "tarnwell_judge", true},
        {"console", "tarnwell_cli", true},
        {"engine", "tarnwell_judge", true},  // an arrow up
        {"ui", "tarnwell_console", true},
        {"contest", "pugixml::pugixml", false},  // no layer's library
        {"cli", "tarnwell_cli", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!LinkProblem(c.layer, c.library, libraries).empty(), c.breaks)
            << c.layer << " " << c.library;
}

// A link to tarnwell_cli planted in a copy of the tester's build files, on a
// line of its own and inside a call over several lines, is found at its line.
TEST(LayerLinks, ALinkToTheRunsOwnCodeIsFoundInACopy) {
    TempDir scratch("links");
    const std::filesystem::path root = scratch.Path("tester");
    std::filesystem::copy(TESTER_FOLDER, root, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(FindLinkViolations(root).empty()) << "the copy is as clean as the tester";
    std::ofstream(root / "contest/CMakeLists.txt", std::ios::app)
        << "target_link_libraries(tarnwell-contest PRIVATE tarnwell_cli)  # planted\n";
    std::ofstream(root / "verify/CMakeLists.txt", std::ios::app)
        << "target_link_libraries(tarnwell_verify\n  PUBLIC tarnwell_console\n  tarnwell_cli\n)\n";
    std::vector<std::string> found = FindLinkViolations(root);
    ASSERT_EQ(found.size(), 2u) << Joined(found);
    EXPECT_EQ(found[0].rfind("contest/CMakeLists.txt:", 0), 0u) << found[0];
    EXPECT_NE(found[0].find(": tarnwell_cli: contest may not link tarnwell_cli"), std::string::npos)
        << found[0];
    std::ifstream verify(root / "verify/CMakeLists.txt");
    int lines = 0;
    for (std::string line; std::getline(verify, line);) ++lines;
    // The library is on the last line but one, before the call's ')'.
    const std::string at = "verify/CMakeLists.txt:" + std::to_string(lines - 1) + ": tarnwell_cli";
    EXPECT_EQ(found[1].rfind(at, 0), 0u) << found[1];
}

TEST(JsonWriter, OnlyTheOneWriterDumpsJson) {
    const struct {
        const char* file;
        const char* line;
        bool breaks;
    } cases[] = {
        {"contest/a.cpp", "    return out.dump(2) + \"\\n\";", true},
        {"verify/a.cpp", "std::string text = cells->dump ();", true},
        {"cli/a.cpp", "json += value.dump(-1, ' ', false);", true},
        {"console/json_text.cpp", "out += value.dump();", false},
        {"contest/a.cpp", "return console::JsonText(out, console::kIndentedJson);", false},
        {"contest/a.cpp", "// the library's dump() is not called", false},
        {"contest/a.cpp", "DumpCore(); int dumped = dump_count;", false},
        {"contest/a.cpp", "say(\"x.dump(\");", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!LineProblem(c.file, c.line).empty(), c.breaks) << c.file << " " << c.line;
}

TEST(LayerIncludes, OnlyTheWindowIncludesQt) {
    for (const char* header : {"<QString>", "<QtTest>", "<QtCore/QString>"}) {
        std::string line = std::string("#include ") + header;
        EXPECT_EQ(IncludeProblem("ui/a.cpp", line), "") << header;
        for (const char* layer :
             {"platform", "engine", "judge", "console", "cli", "contest", "packages", "verify"})
            EXPECT_NE(IncludeProblem(std::string(layer) + "/a.cpp", line), "") << layer << header;
    }
}

TEST(LayerIncludes, OnlyThePlatformReachesTheSystem) {
    struct Case {
        const char* line;
        bool breaks;
    } cases[] = {
        {"#include <filesystem>", true},
        {"#include <fcntl.h>", true},
        {"#include <unistd.h>", true},
        {"#include <sys/stat.h>", true},
        {"#include <sys/wait.h>", true},
        {"#include <dirent.h>", true},
        {"#include <spawn.h>", true},
        {"#include <signal.h>", true},
        {"#include <csignal>", true},
        {"#include <poll.h>", true},
        {"#include <linux/seccomp.h>", true},
        {"#include <X11/Xlib.h>", true},
        {"#include <getopt.h>", true},  // reads POSIXLY_CORRECT
        {"  #  include <unistd.h>", true},
        {"#include <cstdio>", false},  // the C++ library stays open
        {"#include <cstdlib>", false},
        {"#include <fstream>", false},
        {"#include \"platform/unique_fd.h\"", false},
        {"#include <system_error>", false},
        {"const char* home = getenv(\"HOME\");", true},
        {"auto columns = std::getenv(\"COLUMNS\");", true},
        {"namespace fs = std::filesystem;", true},
        {"std::filesystem::path p;", true},
        {"std::string value = platform::EnvironmentValue(\"HOME\");", false},
        {"bool MyGetenvLike(int getenvCount);", false},  // longer names
        {"// getenv is read by the platform", false},
        {" * std::filesystem in a block comment", false},
        {"int x = 1;  // not std::filesystem", false},
        {"// the file system's own names", false},
        {"if (view.system(3)) return;", false},  // a member called system
        {"bool OnSystem(int system);", false},
        {"Fail(\"the getenv(\\\"HOME\\\") text\");", false},  // inside a string
    };
    for (const Case& c : cases) {
        for (const char* file : {"engine/a.cpp", "judge/a.h", "cli/a.cpp", "ui/a.cpp",
                                 "contest/a.cpp", "packages/a.cpp", "verify/a.cpp"})
            EXPECT_EQ(!SystemAccessProblem(file, c.line).empty(), c.breaks)
                << file << " " << c.line;
        EXPECT_EQ(SystemAccessProblem("platform/a.cpp", c.line), "") << c.line;
        EXPECT_EQ(SystemAccessProblem("platform/sandbox/a.cpp", c.line), "") << c.line;
    }
}

TEST(LayerIncludes, SystemCallsAreFoundWhereTheyAreCalled) {
    struct Case {
        const char* line;
        bool breaks;
    } cases[] = {
        {"return platform::UniqueFd(open(path.c_str(), O_RDONLY));", true},
        {"bool terminal = isatty(2) == 1;", true},
        {"::close(fd);", true},
        {"if (unlink (path.c_str()) != 0) return false;", true},
        {"if (std::rename(a, b) != 0) return false;", true},
        {"pid_t child = fork();", true},
        {"int status = std::system(command.c_str());", true},
        {"FILE* pipe = popen(\"ls\", \"r\");", true},
        {"in.read(buffer, size);", false},  // members of that name
        {"file->close();", false},
        {"Fail(\"the submission cannot be read (too big)\");", false},
        {"char c = '(';  int read = 0;", false},
        {"bool Open(const std::string& path);", false},
        {"int n = open_count(3) + reopen(2);", false},
        {"int read;", false},
    };
    for (const Case& c : cases)
        for (const char* file : {"engine/a.cpp", "judge/a.h", "cli/a.cpp", "contest/a.cpp",
                                 "packages/a.cpp", "verify/a.cpp"})
            EXPECT_EQ(!SystemAccessProblem(file, c.line).empty(), c.breaks)
                << file << " " << c.line;
    // A widget closes itself with its own close(); the window is looked at
    // for system names and headers, and for calls written with "::".
    EXPECT_EQ(SystemAccessProblem("ui/a.cpp", "close();"), "");
    EXPECT_NE(SystemAccessProblem("ui/a.cpp", "::close(fd);"), "");
    EXPECT_NE(SystemAccessProblem("ui/a.cpp", "std::system(\"ls\");"), "");
    EXPECT_NE(SystemAccessProblem("ui/a.cpp", "auto home = getenv(\"HOME\");"), "");
    EXPECT_EQ(SystemAccessProblem("platform/a.cpp", "::close(fd);"), "");
}

// The real sources copied, then one system access planted in each of a few
// of them: the scan finds exactly those, and none in the platform's own.
TEST(LayerIncludes, SystemAccessPlantedInACopyOfTheTesterIsFound) {
    TempDir scratch("layers");
    const std::filesystem::path root = scratch.Path("tester");
    std::filesystem::copy(TESTER_FOLDER, root, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(FindLayerViolations(root).empty()) << "the copy is as clean as the tester";
    const struct {
        const char* file;
        const char* planted;
    } plants[] = {
        {"contest/job.cpp", "#include <fcntl.h>"},
        {"packages/importer.cpp", "#include <sys/stat.h>"},
        {"engine/run_log.cpp", "#include <filesystem>"},
        {"cli/main.cpp", "static const char* kHome = std::getenv(\"HOME\");"},
        {"judge/checker.cpp", "namespace fs = std::filesystem;"},
        {"packages/main.cpp", "static bool kTerminal = isatty(2) == 1;"},
        {"platform/files.cpp", "#include <sys/sendfile.h>"},
    };
    for (const auto& plant : plants) {
        std::filesystem::path path = root / plant.file;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << plant.file;
        std::ofstream(path, std::ios::app) << plant.planted << "\n";
    }
    std::vector<std::string> found = FindLayerViolations(root);
    std::string expected;
    for (const char* file : {"cli/main.cpp", "contest/job.cpp", "engine/run_log.cpp",
                             "judge/checker.cpp", "packages/importer.cpp", "packages/main.cpp"})
        for (const auto& plant : plants)
            if (std::string(plant.file) == file)
                expected += std::string(file) + " " + plant.planted + "\n";
    std::string got;
    for (const std::string& line : found) {
        size_t colon = line.find(':');
        size_t text = line.find(": ", colon + 1);
        size_t why = line.rfind(": ");
        got += line.substr(0, colon) + " " + line.substr(text + 2, why - text - 2) + "\n";
    }
    EXPECT_EQ(got, expected) << Joined(found);
}

TEST(LayerIncludes, TheScanNamesTheFileAndLineOfABreach) {
    TempDir scratch("layers");
    const std::filesystem::path root = scratch.Unslashed();
    std::filesystem::create_directories(root / "engine/deep");
    std::filesystem::create_directories(root / "ui");
    std::ofstream(root / "engine/deep/a.cpp") << "#include <string>\n\n#include <QObject>\n";
    std::ofstream(root / "engine/notes.txt") << "#include <QObject>\n";
    std::ofstream(root / "ui/b.h") << "#include <QObject>\n#include \"engine/limits.h\"\n";
    std::vector<std::string> found = FindLayerViolations(root);
    ASSERT_EQ(found.size(), 1u) << Joined(found);
    EXPECT_EQ(found[0].rfind("engine/deep/a.cpp:3: #include <QObject>: ", 0), 0u) << found[0];
}

}  // namespace
