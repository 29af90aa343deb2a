// The application: the start (InitInstance) and the end (ExitInstance).
//
// Command line: tarnwell [FILE]  — FILE is opened as a document, as Ctrl+O
// would open it. A hidden form for demonstrations and screenshots,
//   tarnwell --run SETTINGS PROGRAM
// accepts the parameters as the parameters dialog would with SETTINGS (a
// "*.prm" name of the tester folder) and PROGRAM, and runs all tests once the
// window is shown.
#pragma once

#include <QStringList>
#include <memory>

#include "engine/task_document.h"
#include "ui/recent_files.h"

namespace ui {

class MainWindow;
class UiPrompts;

class TesterApp {
  public:
    explicit TesterApp(UiPrompts& prompts);
    ~TesterApp();

    // Qt's Russian texts for the standard buttons and dialogs, and the
    // Russian locale.
    void InstallTranslations();
    // The start; false when the program must end at once. arguments leave
    // out the program's own name.
    bool InitInstance(const QStringList& arguments);
    // Writes the recent-file list.
    void ExitInstance();

    MainWindow* MainFrame() const { return m_frame.get(); }
    engine::TaskDocument& Document() { return m_doc; }

  private:
    bool StartDemoRun(const QString& settings, const QString& program);

    UiPrompts& m_prompts;
    engine::TaskDocument m_doc;
    RecentFileList m_recent;
    std::unique_ptr<MainWindow> m_frame;
};

}  // namespace ui
