// The layers include only what lies below them, and only the window includes Qt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "layer_rules.h"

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
        {"engine/a.cpp", "#include \"judge/view_judge.h\"", true},
        {"platform/a.h", "#include \"engine/limits.h\"", true},
        {"judge/a.cpp", "#include \"engine/zelmar_doc.h\"", false},
        {"judge/a.cpp", "#include \"cli/options.h\"", true},
        {"cli/a.cpp", "#include \"judge/reports.h\"", false},
        {"cli/a.cpp", "#include \"ui/zelmar_view.h\"", true},
        {"ui/a.cpp", "#include \"cli/console_view.h\"", true},
        {"ui/a.cpp", "#include \"judge/view_judge.h\"", false},
        {"contest/a.cpp", "#include \"cli/console_view.h\"", false},
        {"contest/a.cpp", "#include \"ui/ui_prompts.h\"", true},
        {"packages/a.cpp", "#include \"engine/settings_parser.h\"", false},
        {"packages/a.cpp", "#include \"ui/qt_text.h\"", true},
        {"tools/a.cpp", "#include <vector>", true},  // a folder that is no layer
        {"engine/a.cpp", "  #  include   \"ui/x.h\"", true},
        {"engine/a.cpp", "// #include \"ui/x.h\"", false},
        {"engine/a.cpp", "#include <queue>", false},
        {"ui/a.cpp", "#include \"a_test.moc\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!IncludeProblem(c.file, c.line).empty(), c.breaks) << c.file << " " << c.line;
}

TEST(LayerIncludes, OnlyTheWindowIncludesQt) {
    for (const char* header : {"<QString>", "<QtTest>", "<QtCore/QString>"}) {
        std::string line = std::string("#include ") + header;
        EXPECT_EQ(IncludeProblem("ui/a.cpp", line), "") << header;
        for (const char* layer : {"platform", "engine", "judge", "cli", "contest", "packages"})
            EXPECT_NE(IncludeProblem(std::string(layer) + "/a.cpp", line), "") << layer << header;
    }
}

TEST(LayerIncludes, TheScanNamesTheFileAndLineOfABreach) {
    std::string pattern = (std::filesystem::temp_directory_path() / "layers-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "engine/deep");
    std::filesystem::create_directories(root / "ui");
    std::ofstream(root / "engine/deep/a.cpp") << "#include <string>\n\n#include <QObject>\n";
    std::ofstream(root / "engine/notes.txt") << "#include <QObject>\n";
    std::ofstream(root / "ui/b.h") << "#include <QObject>\n#include \"engine/limits.h\"\n";
    std::vector<std::string> found = FindLayerViolations(root);
    std::filesystem::remove_all(root);
    ASSERT_EQ(found.size(), 1u) << Joined(found);
    EXPECT_EQ(found[0].rfind("engine/deep/a.cpp:3: #include <QObject>: ", 0), 0u) << found[0];
}

}  // namespace
