// The parameters dialog without its window: the settings file in force,
// the edit state of the task, and the fields that OK hands to the document. The
// window class derives from it and adds the controls.
#pragma once

#include <string>

#include "engine/limits.h"
#include "engine/message_box.h"
#include "engine/program_kind.h"
#include "engine/task_settings.h"

namespace engine {

class TaskDocument;

class ParamsEngine {
  public:
    ParamsEngine();
    virtual ~ParamsEngine() = default;

    // Reads the file named by settingsPath into the settings file in force
    // (inForce) with the settings reader (engine/settings_reader.h) and shows
    // what refuses it in a message box. A file that cannot be opened leaves
    // inForce as it was; a refused one leaves in it what the reader read. The
    // result is false whenever something was reported.
    bool ReadSettingsFile();

    // Copies what the dialog shows from the document (before it is shown).
    void LoadFromDocument(const TaskDocument& doc, bool findAtOnce);
    // How a choice of a settings file ended.
    enum class Choice : int {
        Read = 0,       // the file was read
        NotOpened = 1,  // the file could not be opened: inForce is as it was
        Refused = 2,    // the file, or the entry's name, was refused: nothing changed
    };
    // The data side of a new choice in the list: remembers the position,
    // builds settingsPath from the entry's text and reads the file.
    // position is 0-based, -1 for none; entry is ignored then. An entry too
    // long for a list entry (kSettingsNameSize) is reported and nothing is
    // read. A refused file leaves inForce, the position and the path as they
    // were before it (what stays in force), so that only a file that was
    // read replaces them.
    Choice ChooseSettings(int position, const std::string& entry);
    // Takes the task names, time limit and number of tests of the last read
    // into the edit state.
    void TakeFileValues();
    // A program chosen by its full path: sets programPath, programName
    // and the work folder. False (nothing changed, message shown) when its
    // folder does not fit the work folder field.
    bool ChooseProgram(const std::string& fullPath);
    // The interpreter radio button: empties the program path.
    void ChooseInterpreted();
    // The time limit as the dialog's box shows it, in whole seconds (a
    // fraction rounded up), and as the box or the spinner gives it: the
    // seconds shown keep the limit's fraction, the seconds of the settings
    // file's own limit bring its fraction back, other seconds replace it.
    int TimeLimitSeconds() const;
    void TypeTimeLimit(int seconds);

    // What makes the fields unfit for a run (code page 1251 message), or an
    // empty string; a refused options tail among them (engine/task_problem.h).
    // An incomplete choice is not refused here: OK with it only clears the
    // document's switch.
    std::string CheckForOk() const;
    // Whether a program (and for a script, its interpreter) is named.
    bool IsComplete() const;
    // The task that OK hands on: the edited names, time limit and number of
    // tests, with the tests and options of the settings file in force; at
    // least as many test entries as the number of tests.
    TaskSettings HandedTask() const;
    // Hands the fields and the task to the document, as OK does; entries
    // from the new number of tests on keep what the document held. With an
    // incomplete choice it only clears the document's paramsReady.
    void StoreIntoDocument(TaskDocument& doc) const;

    // The settings file in force: its path and what its last reading gave
    // (the reading buffers), which keep from one reading, and one opening of
    // the dialog, to the next.
    std::string settingsPath;
    TaskSettings inForce;

    // The edit state: the task's file names, the time limit and the number
    // of tests as the boxes show them (its tests and options are not shown;
    // OK takes them from inForce).
    TaskSettings edited;

    // The list entries are file names of fewer than this many bytes.
    static constexpr size_t kSettingsNameSize = 110;

    // Dialog fields.
    std::string programName;
    std::string programPath;
    int lastChoice = 1;
    std::string settingsName;  // the selected list entry's text
    char testerFolder[PATH_SIZE] = {};
    char workFolder[PATH_SIZE] = {};
    bool findProgramAtOnce = false;
    ProgramKind programKind = ProgramKind::Executable;
    std::string interpreterPath;

  protected:
    // A message box with the caption "Zelmar"; returns the answer.
    virtual engine::BoxAnswer MessageBox(Prompt prompt, const std::string& text,
                                         engine::BoxKind type) = 0;

  private:
    // ReadSettingsFile, telling a file not opened from one refused.
    Choice ReadSettings();
};

}  // namespace engine
