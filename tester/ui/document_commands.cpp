/*
 * Carries out New, Open and Save for the task document, passing between the file prompts, the
 * document and the recent files list. A chosen path is first converted to code page 1251, the form
 * handed to the document, and only a successful load or store makes it the current file. m_path
 * links the commands: Open sets it, New clears it, and Save asks for a name only while it is
 * empty.
 */
#include "ui/document_commands.h"

#include <string>

#include "engine/file_error_report.h"
#include "engine/message_box.h"
#include "engine/task_document.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"
#include "ui/ui_prompts.h"

namespace ui {

namespace {

const char* const kAllFiles = "All Files (*.*)";

}  // namespace

void DocumentCommands::OnFileNew() {
    m_doc.OnNewDocument();
    m_path.clear();
}

bool DocumentCommands::ToPath(const QString& chosen, std::string& path) {
    if (ToCp1251(chosen, path)) return true;
    m_prompts.MessageBox(m_window, engine::Prompt::NotCp1251,
                         U("Путь нельзя записать в кодовой странице 1251:\n") + chosen,
                         engine::kBoxOk);
    return false;
}

void DocumentCommands::OnFileOpen() {
    const QString chosen = m_prompts.OpenFile(
        m_window, {QStringLiteral("Open"), QString(), QString::fromLatin1(kAllFiles)});
    // An empty choice means the prompt was cancelled, and nothing changes.
    if (!chosen.isEmpty()) OpenDocumentFile(chosen);
}

bool DocumentCommands::OpenDocumentFile(const QString& chosen) {
    std::string path;
    if (!ToPath(chosen, path)) return false;
    const platform::FileError error = m_doc.Load(path);
    if (error != platform::FileError::None) {
        // A file that ends too early is reported as a wrong format, not as a disk error.
        const QString text = error == platform::FileError::EndOfFile
                                 ? QStringLiteral("Unexpected file format.")
                                 : FromCp1251(engine::FileErrorText(error, path));
        m_prompts.MessageBox(m_window, engine::Prompt::FileProblem, text, engine::kBoxWarning);
        return false;
    }
    // Reached only after a good load, so a failed one leaves the previous path in place for the
    // next Save.
    m_path = chosen;
    m_recent.Add(chosen);
    return true;
}

void DocumentCommands::OnFileSave() {
    QString chosen = m_path;
    if (chosen.isEmpty()) {
        chosen =
            m_prompts.SaveFile(m_window, {QStringLiteral("Save As"), QStringLiteral("Untitled"),
                                          QString::fromLatin1(kAllFiles)});
        if (chosen.isEmpty()) return;
    }
    std::string path;
    // The path is converted anew on each save, since m_path keeps the text as chosen.
    if (!ToPath(chosen, path)) return;
    const platform::FileError error = m_doc.Store(path);
    if (error != platform::FileError::None) {
        const QString text = error == platform::FileError::Generic
                                 ? QStringLiteral("Failed to save document.")
                                 : FromCp1251(engine::FileErrorText(error, path));
        m_prompts.MessageBox(m_window, engine::Prompt::FileProblem, text, engine::kBoxWarning);
        return;
    }
    // A failed first save never gets here, so the next Save asks for a name again.
    m_path = chosen;
    m_recent.Add(chosen);
}

}  // namespace ui
