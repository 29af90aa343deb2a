// The one document: the task settings, the folders, the switches that enable
// commands, the per-test results and the protocol text.
#pragma once

#include <string>
#include <vector>

#include "engine/compare_mode.h"
#include "engine/group_grade.h"
#include "engine/limits.h"
#include "engine/program_kind.h"
#include "engine/task_options.h"
#include "engine/task_settings.h"
#include "engine/test_result.h"
#include "platform/files.h"

namespace engine {

class TaskDocument {
  public:
    TaskDocument();

    // Sets the tester folder to the running executable's folder and makes the
    // work folder equal to it. Nothing else is reset. False when the
    // executable's path cannot be had or does not fit the folder field.
    bool OnNewDocument();

    // Cuts path in place after its last '/' at an index of 1 or more; with none
    // there, keeps only the first character. An empty string stays empty.
    static void StripFileName(char* path);

    // The document stores its protocol text in the protocol file format.
    platform::FileError Store(const std::string& path) const;
    platform::FileError Load(const std::string& path);

    // Program under test (code page 1251 strings throughout).
    std::string programPath;
    std::string programName;
    ProgramKind programKind = ProgramKind::Executable;
    std::string interpreterPath;
    // More files and folders the program may read in the sandbox (what its
    // runtime needs: a JVM's settings, compiled classes); full paths.
    std::vector<std::string> runReadable;

    // The settings file in force and the task it describes: the number of
    // tests and the time limit to the millisecond as the dialog's OK left
    // them, the task's file names, the tests and the options after them.
    std::string settingsPath;
    TaskSettings task;
    CompareMode compareMode = CompareMode::RefuseEmptyLines;

    // Folders, each ending in '/'.
    char testerFolder[PATH_SIZE] = {};
    char workFolder[PATH_SIZE] = {};
    // True: each run makes a private work folder of its own and places the
    // task files there instead of in workFolder.
    bool privateWorkFolder = false;

    // Run control and results.
    int selectedTest = 0;  // 0: all tests; n: test n alone
    // The parameters dialog's entry in its list of settings files (1-based)
    // at its last OK; the dialog itself selects the file in force by name.
    int lastChoice = 1;
    // The test number the selective test proposes: the last one it ran, 1
    // after a number out of range.
    int lastTest = 1;
    TestResult results[MAX_TESTS];
    GroupGrades groupGrades;  // the grader's word on each group of the last whole run
    bool paramsReady = false;
    bool sandbox = true;  // the program runs in the sandbox, unless the task turns it off
    bool canShowSettings = false;
    bool canSelectTest = false;
    std::string protocolText;

    // The time limit of one test in milliseconds, as the runs use it.
    long long TimeLimitMs() const { return task.timeLimitMs; }
    // The time limit as the settings report writes it: "1.5", "2".
    std::string TimeLimitText() const;

    // Whether programs run sandboxed: the front end's choice and the task's.
    bool RunsSandboxed() const { return sandbox && task.options.sandbox; }
    // Whether runs work in a private folder: the front end's choice, which a
    // task without the sandbox turns off, as --no-sandbox does.
    bool UsesPrivateFolder() const { return privateWorkFolder && task.options.sandbox; }
};

// Copies text into a fixed field of size bytes. False (field untouched) when
// it does not fit with its terminating zero.
bool CopyToField(char* field, size_t size, const std::string& text);

}  // namespace engine
