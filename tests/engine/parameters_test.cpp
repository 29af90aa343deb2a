// The parameters dialog's data: choosing a program, checking and storing.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "support/recording_params.h"
#include "support/task_entry.h"
#include "support/temp_dir.h"

using engine::BoxAnswer;
using engine::ParamsEngine;
using engine::ProgramKind;
using engine::Prompt;
using engine::TaskDocument;
using engine::Text;

namespace {

class Params : public RecordingParams {
  public:
    Params() {
        programPath = "/w/prog";
        edited.inputName = "a.in";
        edited.outputName = "a.out";
        edited.timeLimitMs = 1000;
        edited.testCount = 2;
        std::strcpy(workFolder, "/w/");
    }
};

TEST(Parameters, ChoosingAProgramSetsItsNameAndWorkFolder) {
    Params p;
    EXPECT_TRUE(p.ChooseProgram("/home/jury/sol utions/a b.exe"));
    EXPECT_EQ(p.programPath, "/home/jury/sol utions/a b.exe");
    EXPECT_EQ(p.programName, "a b.exe");
    EXPECT_STREQ(p.workFolder, "/home/jury/sol utions/");

    std::string deep = "/" + std::string(300, 'd') + "/x";
    EXPECT_FALSE(p.ChooseProgram(deep));
    EXPECT_EQ(p.programName, "a b.exe");
    EXPECT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.prompts, std::vector<Prompt>{Prompt::LongProgramFolder});

    p.ChooseInterpreted();
    EXPECT_EQ(p.programPath, "");
    EXPECT_EQ(p.programKind, ProgramKind::Script);
}

TEST(Parameters, OkRefusesWhatWouldBreakARun) {
    struct Case {
        const char* name;
        void (*spoil)(Params&);
        const char* start;  // the message's beginning; null: accepted
    } cases[] = {
        {"fine", [](Params&) {}, nullptr},
        {"no program", [](Params& p) { p.programPath.clear(), p.edited.testCount = 500; }, nullptr},
        {"negative tests", [](Params& p) { p.edited.testCount = -1; }, nullptr},
        {"1000 tests", [](Params& p) { p.edited.testCount = 1000; }, nullptr},
        {"1001 tests", [](Params& p) { p.edited.testCount = 1001; }, "Количество тестов"},
        {"negative time", [](Params& p) { p.TypeTimeLimit(-1); }, "Время тестирования"},
        {"huge time", [](Params& p) { p.TypeTimeLimit(214749); }, "Время тестирования"},
        {"slash", [](Params& p) { p.edited.inputName = "sub/a.in"; }, "Имя файла задания"},
        {"dot", [](Params& p) { p.edited.outputName = "."; }, "Имя файла задания"},
        {"dotdot", [](Params& p) { p.edited.outputName = ".."; }, "Имя файла задания"},
        {"empty", [](Params& p) { p.edited.inputName.clear(); }, "Имя файла задания"},
        {"same", [](Params& p) { p.edited.outputName = "a.in"; }, "Входной и выходной"},
        {"group 10", [](Params& p) { Entry(p.inForce, 1).group = 10; }, "Группа теста 2"},
        {"group -1", [](Params& p) { Entry(p.inForce, 0).group = -1; }, "Группа теста 1"},
        {"long path", [](Params& p) { p.edited.outputName = std::string(300, 'o'); },
         "Слишком длинный путь"},
    };
    for (const Case& c : cases) {
        Params p;
        c.spoil(p);
        std::string message = p.CheckForOk();
        if (c.start == nullptr) {
            EXPECT_EQ(message, "") << c.name;
        } else {
            EXPECT_EQ(message.rfind(Text(c.start), 0), 0u) << c.name << ": " << message;
        }
    }
}

TEST(Parameters, OkStoresEntriesBelowTheNewCountOnly) {
    TaskDocument doc;
    Entry(doc.task, 3).input = "kept.in";
    Params p;
    p.edited.testCount = 3;  // more than the file's two tests: stale buffers come in
    p.programName = "prog";
    Entry(p.inForce, 0).input = "1.in";
    Entry(p.inForce, 2).input = "stale.in";
    Entry(p.inForce, 0).points = 300;
    p.StoreIntoDocument(doc);
    EXPECT_TRUE(doc.paramsReady && doc.canShowSettings && doc.canSelectTest);
    EXPECT_EQ(doc.task.Test(0).input, "1.in");
    EXPECT_EQ(doc.task.Test(2).input, "stale.in");
    EXPECT_EQ(doc.task.Test(3).input, "kept.in");
    EXPECT_EQ(doc.task.Test(0).points, 300);
    EXPECT_STREQ(doc.workFolder, "/w/");

    Params noInterpreter;
    noInterpreter.programKind = ProgramKind::Script;  // a script without an interpreter
    Params unnamed;
    unnamed.LoadFromDocument(TaskDocument(), false);  // the new document's "Файл не задан"
    for (Params* incomplete : {&noInterpreter, &unnamed}) {
        doc.paramsReady = true;
        incomplete->edited.testCount = 7;
        EXPECT_FALSE(incomplete->IsComplete());
        EXPECT_EQ(incomplete->CheckForOk(), "");
        incomplete->StoreIntoDocument(doc);
        EXPECT_FALSE(doc.paramsReady);
        EXPECT_TRUE(doc.canShowSettings);
        EXPECT_EQ(doc.task.testCount, 3);
    }
}

TEST(Parameters, ChoosingASettingsFileReadsItFromTheTesterFolder) {
    TempDir dir;
    dir.Write("b.prm", "4 2 b.in b.out 1 1 1 0 2 2 1 0 3 3 1 0 4 4 1 0");
    Params p;
    std::strcpy(p.testerFolder, dir.Folder().c_str());
    p.ChooseSettings(1, "b.prm");
    p.TakeFileValues();
    EXPECT_EQ(p.lastChoice, 2);
    EXPECT_EQ(p.settingsPath, dir.Path("b.prm"));
    EXPECT_EQ(p.edited.testCount, 4);
    EXPECT_EQ(p.edited.inputName, "b.in");

    p.ChooseSettings(-1, "ignored");  // no entry selected: the old name stays
    EXPECT_EQ(p.lastChoice, 0);
    EXPECT_EQ(p.settingsPath, dir.Path("b.prm"));
    EXPECT_TRUE(p.messages.empty());
}

}  // namespace
