// The framework's document commands New, Open and Save. The document keeps
// only the protocol text, stored in the protocol file format; nothing marks it
// modified, so nothing ever asks to save it.
#pragma once

#include <QString>

namespace engine {
class TaskDocument;
}
class QWidget;

namespace ui {

class RecentFileList;
class UiPrompts;

class DocumentCommands {
  public:
    DocumentCommands(engine::TaskDocument& doc, UiPrompts& prompts, RecentFileList& recent,
                     QWidget* window)
        : m_doc(doc), m_prompts(prompts), m_recent(recent), m_window(window) {}

    // Ctrl+N: the document's new-document step again; no file.
    void OnFileNew();
    // Ctrl+O: asks for a file and reads it into the protocol text.
    void OnFileOpen();
    // Ctrl+S: writes the protocol text to the document's file, asking for
    // one when there is none.
    void OnFileSave();
    // Reads path into the protocol text and makes it the document's file.
    // False, after the report, when it cannot be read.
    bool OpenDocumentFile(const QString& path);

    const QString& FilePath() const { return m_path; }

  private:
    bool ToPath(const QString& chosen, std::string& path);

    engine::TaskDocument& m_doc;
    UiPrompts& m_prompts;
    RecentFileList& m_recent;
    QWidget* m_window;
    QString m_path;  // empty: "Untitled"
};

}  // namespace ui
