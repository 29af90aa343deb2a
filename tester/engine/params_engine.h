// The parameters dialog without its window: the settings-file reading
// buffers, the reader, and the fields that OK hands to the document. The
// window class derives from it and adds the controls.
#pragma once

#include <string>

#include "engine/limits.h"
#include "engine/message_box.h"
#include "engine/program_kind.h"
#include "engine/task_options.h"
#include "engine/task_settings.h"

namespace engine {

class TaskDocument;

class ParamsEngine {
  public:
    ParamsEngine();
    virtual ~ParamsEngine() = default;

    // Reads the file named by m_settingsPath into the buffers with the
    // settings reader (engine/settings_reader.h) and shows what refuses it in
    // a message box. A file that cannot be opened leaves the buffers as they
    // were. A name longer than 24 characters stops reading there, as a
    // malformed item does. The result is false whenever something was
    // reported.
    bool ReadSettingsFile();
    // The reading buffers as task settings, and the other way round.
    TaskSettings FileSettings() const;
    void TakeSettings(const TaskSettings& settings);

    // Copies what the dialog shows from the document (before it is shown).
    void LoadFromDocument(const TaskDocument& doc, bool findProgramAtOnce);
    // How a choice of a settings file ended.
    enum class Choice : int {
        Read = 0,       // the file was read
        NotOpened = 1,  // the file could not be opened: the buffers are as they were
        Refused = 2,    // the file, or the entry's name, was refused: nothing changed
    };
    // The data side of a new choice in the list: remembers the position,
    // builds m_settingsPath from the entry's text and reads the file.
    // position is 0-based, -1 for none; entry is ignored then. An entry too
    // long for m_settingsName is reported and nothing is read. A refused file
    // leaves the buffers, the position and the path as they were before it
    // (what stays in force), so that only a file that was read replaces them.
    Choice ChooseSettings(int position, const std::string& entry);
    // Takes the task names, time limit and number of tests of the last read.
    void TakeFileValues();
    // A program chosen by its full path: sets m_programPath, m_programName
    // and the work folder. False (nothing changed, message shown) when its
    // folder does not fit the work folder field.
    bool ChooseProgram(const std::string& fullPath);
    // The interpreter radio button: empties the program path.
    void ChooseInterpreted();

    // What makes the fields unfit for a run (code page 1251 message), or an
    // empty string; a refused options tail among them. An incomplete choice is not refused here: OK
    // with it only clears the document's switch.
    std::string CheckForOk() const;
    // Whether a program (and for a script, its interpreter) is named.
    bool IsComplete() const;
    // Hands the fields and the per-test buffers to the document, as OK does;
    // with an incomplete choice it only clears the document's m_paramsReady.
    void StoreIntoDocument(TaskDocument& doc) const;

    // Reading buffers.
    std::string m_settingsPath;
    int m_fileTestCount = 0;
    int m_fileTimeLimit = 0;    // whole seconds, a fraction rounded up
    int m_fileTimeLimitMs = 0;  // the limit to the millisecond
    char m_fileInputName[NAME_SIZE] = {};
    char m_fileOutputName[NAME_SIZE] = {};
    char m_fileTestInput[MAX_TESTS][NAME_SIZE] = {};
    char m_fileJurySolution[MAX_TESTS][NAME_SIZE] = {};
    int m_fileTestPoints[MAX_TESTS] = {};
    int m_fileTestGroup[MAX_TESTS] = {};
    // The options after the tests (defaults when the file gives none), and
    // the message that refused its options tail, which OK refuses too.
    TaskOptions m_fileOptions;
    std::string m_fileOptionsProblem;

    // Dialog fields.
    std::string m_programName;
    std::string m_programPath;
    std::string m_taskInputName;
    int m_timeLimit = 0;
    // The limit to the millisecond, which counts while m_timeLimit is its
    // whole seconds (TaskDocument::TimeLimitMs).
    int m_timeLimitMs = 0;
    int m_testCount = 0;
    std::string m_taskOutputName;
    int m_lastChoice = 1;
    char m_settingsName[110] = {};
    char m_testerFolder[PATH_SIZE] = {};
    char m_workFolder[PATH_SIZE] = {};
    bool m_findProgramAtOnce = false;
    ProgramKind m_programKind = ProgramKind::Executable;
    std::string m_interpreterPath;

  protected:
    // A message box with the caption "Zelmar"; returns the answer.
    virtual engine::BoxAnswer MessageBox(Prompt prompt, const std::string& text,
                                         engine::BoxKind type) = 0;

  private:
    struct InForce;

    // A task file name that names the program in the work folder, or "".
    std::string ProgramProblem() const;
    // ReadSettingsFile, telling a file not opened from one refused.
    Choice ReadSettings();
};

}  // namespace engine
