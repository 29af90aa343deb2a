// The main window: menu 128, the accelerator table 128 and the view as its
// whole client area; no toolbar, no status bar.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <memory>

namespace engine {
class CZelmarDoc;
}
class QAction;

namespace ui {

class CZelmarView;
class DocumentCommands;
class RecentFileList;
class UiPrompts;

inline const char* kFrameCaption = "Тестирование программ";

class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    CMainFrame(engine::CZelmarDoc& doc, UiPrompts& prompts, RecentFileList& recent,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CZelmarView* View() const { return m_view; }
    DocumentCommands& Documents() const { return *m_documents; }

    // Carries out a command from the menu or an accelerator.
    void RunCommand(int command);
    // Enables the items whose state depends on the document.
    void UpdateCommandStates();

    void OnShowHelp();
    void OnAbout();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void MakeMenu();
    void MakeAccelerators();
    void OpenMenuBar();

    UiPrompts& m_prompts;
    CZelmarView* m_view;
    std::unique_ptr<DocumentCommands> m_documents;
    QMap<int, QAction*> m_items;
};

}  // namespace ui
