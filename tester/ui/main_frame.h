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
class QKeyEvent;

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
    int CommandOfKeyAlone(const QKeyEvent& key) const;

    UiPrompts& m_prompts;
    CZelmarView* m_view;
    std::unique_ptr<DocumentCommands> m_documents;
    QMap<int, QAction*> m_items;
    QList<QPair<QKeyCombination, int>> m_accelerators;
};

}  // namespace ui
