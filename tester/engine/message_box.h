// Message box kinds and answers, as the engine asks for them. Every box has
// the caption "Zelmar"; the front end chooses how it is shown.
#pragma once

namespace engine {

// What a box shows: its buttons and its icon.
enum class BoxButtons : unsigned char { Ok, YesNo };
enum class BoxIcon : unsigned char { None, Stop, Question, Exclamation };

struct BoxKind {
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;

    friend constexpr bool operator==(BoxKind a, BoxKind b) {
        return a.buttons == b.buttons && a.icon == b.icon;
    }
};

inline constexpr BoxKind kBoxOk{};
inline constexpr BoxKind kBoxYesNo{BoxButtons::YesNo, BoxIcon::None};
inline constexpr BoxKind kBoxWarning{BoxButtons::Ok, BoxIcon::Exclamation};
inline constexpr BoxKind kBoxError{BoxButtons::Ok, BoxIcon::Stop};

// The button that closed a box.
enum class BoxAnswer : unsigned char { Ok, Yes, No };

// What a message box says or asks, whatever its text: a front end that
// answers without a user (the console, the tests) decides by this, so that a
// reworded text changes no answer.
enum class Prompt {
    // The test run.
    NoParameters,    // no program or parameters chosen yet
    NotExecutable,   // the program under test cannot be started
    BadTaskName,     // a task file name that is not a plain name, or names the program
    NoWorkFolder,    // the work folder cannot be opened or made
    FolderInUse,     // another run holds the work folder or the run log's folder
    LongTaskPath,    // a task file's path does not fit
    MissingTest,     // Yes/No: a test input is missing; Yes goes on without it
    SaveWindowText,  // Yes/No: save the text area as a protocol
    NoSandbox,       // the sandbox cannot be made: the run does not start
    SandboxNotice,   // what the kernel lacks for the sandbox, said once
    SandboxLost,     // the sandbox failed mid-run: the run stops, the test is not judged
    NoChecker,       // the task's checker is missing or cannot be started
    // The judge's commands.
    SaveProtocol,   // Yes/No: save the modified text before the settings report
    BadTestNumber,  // the selective test's number is not a test of the task
    TestStopped,    // the user stopped the selective test: it has no result
    // The parameters dialog.
    NoSettingsFile,        // the settings file cannot be read
    LongNameInSettings,    // a name in the settings file is over 24 characters
    BadSettings,           // a number of tests, a name or points that no run can use
    LongSettingsFileName,  // the chosen settings file's name does not fit
    LongProgramFolder,     // the program's folder does not fit the work folder
    ParametersRefused,     // OK refused: the fields are unfit for a run
    // The window's own boxes.
    NotCp1251,    // a path, text or font name that code page 1251 cannot hold
    BadInteger,   // a number box that does not hold an integer in its range
    FileProblem,  // a file operation failed (the file-error report)
};

}  // namespace engine
