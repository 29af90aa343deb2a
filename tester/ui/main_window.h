// The main window: menu 128, the accelerator table 128 and the view as its
// whole client area; no toolbar, no status bar.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <memory>
#include <optional>

#include "ui/commands.h"

namespace engine {
class TaskDocument;
}
class QAction;
class QKeyEvent;

namespace ui {

class ReportView;
class DocumentCommands;
class RecentFileList;
class UiPrompts;

inline const char* kFrameCaption = "Тестирование программ";

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(engine::TaskDocument& doc, UiPrompts& prompts, RecentFileList& recent,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    ReportView* View() const { return m_view; }
    DocumentCommands& Documents() const { return *m_documents; }

    // Carries out a command from the menu or an accelerator.
    void RunCommand(Command command);
    // Enables the items whose state depends on the document.
    void UpdateCommandStates();

    void OnShowHelp();
    void OnAbout();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Takes the keys of this window that are accelerators only by the key
    // they were typed on, not by the letter that the layout gives them.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MakeMenu();
    void MakeAccelerators();
    void OpenMenuBar();
    // The command of the accelerator that the key is by its key alone; 0
    // when the key is none, or is one by its own letter too (Qt's shortcut
    // then takes it).
    std::optional<Command> CommandOfKeyAlone(const QKeyEvent& key) const;

    UiPrompts& m_prompts;
    ReportView* m_view;
    std::unique_ptr<DocumentCommands> m_documents;
    QMap<Command, QAction*> m_items;
    QList<QPair<QKeyCombination, Command>> m_accelerators;
};

}  // namespace ui
