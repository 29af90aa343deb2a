/*
 * Starts the program from its command line and saves the recent files at its end. InitInstance
 * prepares the document before it builds the window on it, and may then queue a demonstration run.
 * The window is the last member declared and so the first destroyed, before the document and the
 * recent list it was given.
 */
#include "ui/tester_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "engine/message_box.h"
#include "platform/files.h"
#include "ui/document_commands.h"
#include "ui/main_window.h"
#include "ui/params_dialog.h"
#include "ui/qt_text.h"
#include "ui/report_view.h"
#include "ui/russian_texts.h"
#include "ui/ui_prompts.h"

namespace ui {

TesterApp::TesterApp(UiPrompts& prompts) : m_prompts(prompts) {}

// Defined here because destroying the window needs the complete MainWindow type, which the header
// only declares.
TesterApp::~TesterApp() = default;

void TesterApp::InstallTranslations() { InstallRussianTexts(); }

bool TesterApp::InitInstance(const QStringList& arguments) {
    m_recent.Load();
    QString file;
    QString demoSettings;
    QString demoProgram;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // For "--run A.prm prog", i is 0 and 0 + 2 < 3 holds, so both words are taken. The
        // settings name stays as typed, to be matched against the folder's list; the program path
        // is made absolute before the current directory changes.
        if (arguments[i] == QLatin1String("--run") && i + 2 < arguments.size()) {
            demoSettings = arguments[++i];
            demoProgram = QFileInfo(arguments[++i]).absoluteFilePath();
        } else if (file.isEmpty()) {
            // Resolved before the tester folder becomes the current directory.
            file = QFileInfo(arguments[i]).absoluteFilePath();
        }
    }
    if (!m_doc.OnNewDocument()) return false;
    // The window runs every program sandboxed, in a work folder of the run's own.
    m_doc.privateWorkFolder = m_doc.sandbox;
    // Names in settings files, "Logfile.txt" and "font.ini" resolve in the
    // tester folder.
    platform::ChangeDirectory(m_doc.testerFolder);
    m_frame = std::make_unique<MainWindow>(m_doc, m_prompts, m_recent);
    // Opened before the window is shown, so a failure ends the start with no window on screen.
    if (!file.isEmpty() && !m_frame->Documents().OpenDocumentFile(file)) return false;
    m_frame->show();
    m_frame->repaint();
    if (!demoSettings.isEmpty()) return StartDemoRun(demoSettings, demoProgram);
    return true;
}

bool TesterApp::StartDemoRun(const QString& settings, const QString& program) {
    std::string settingsName;
    std::string programPath;
    if (!ToCp1251(settings, settingsName) || !ToCp1251(program, programPath)) return false;
    std::vector<std::string> names;
    platform::ListFiles(m_doc.testerFolder, ".prm", names);
    const auto found = std::find(names.begin(), names.end(), settingsName);
    // The index in the listed names, -1 when the name is absent; the match is exact, letter case
    // included.
    const int position = found == names.end() ? -1 : static_cast<int>(found - names.begin());
    ReportView* view = m_frame->View();
    ParamsDialog& dialog = view->Parameters();
    dialog.LoadFromDocument(m_doc, false);
    if (position < 0 || !dialog.ChooseProgram(programPath)) return false;
    if (dialog.ChooseSettings(position, settingsName) != ParamsDialog::Choice::Read) return false;
    dialog.TakeFileValues();
    // An empty result means no complaint; only then do the dialog's values go into the document.
    if (!dialog.CheckForOk().empty()) return false;
    dialog.StoreIntoDocument(m_doc);
    m_frame->UpdateCommandStates();
    // Runs from the event loop, after InitInstance has returned; with the window as context, the
    // call is dropped if the window goes first.
    QTimer::singleShot(0, m_frame.get(), [view] { view->OnTestAll(); });
    return true;
}

void TesterApp::ExitInstance() { m_recent.Save(); }

}  // namespace ui
