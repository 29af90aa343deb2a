/*
 * Sets up a new document and moves its protocol text to and from a file. OnNewDocument makes the
 * running executable's folder both the tester and the work folder, and returns false when the path
 * cannot be had or does not fit.
 */
#include "engine/task_document.h"

#include <cstring>

#include "engine/protocol_format.h"
#include "engine/texts.h"
#include "engine/time_limit.h"

namespace engine {

TaskDocument::TaskDocument()
    : programPath(Text("Файл не задан")), settingsPath(Text("Папка не задана")) {
    task.timeLimitMs = 1000;
}

bool TaskDocument::OnNewDocument() {
    std::string exe;
    if (!platform::ExecutablePath(exe)) return false;
    if (!CopyToField(testerFolder, sizeof testerFolder, exe)) return false;
    StripFileName(testerFolder);
    // Reads sizeof workFolder bytes, so testerFolder must be at least that large.
    std::memcpy(workFolder, testerFolder, sizeof workFolder);
    return true;
}

void TaskDocument::StripFileName(char* path) {
    size_t length = std::strlen(path);
    if (length == 0) return;
    // Keeps the last slash: "/a/b" becomes "/a/". Index 0 is left to the line after the loop,
    // which turns "/b" into "/".
    for (size_t i = length - 1; i >= 1; --i) {
        if (path[i] == '/') {
            path[i + 1] = '\0';
            return;
        }
    }
    path[1] = '\0';
}

platform::FileError TaskDocument::Store(const std::string& path) const {
    return WriteProtocolFile(path, protocolText);
}

platform::FileError TaskDocument::Load(const std::string& path) {
    return ReadProtocolFile(path, protocolText);
}

std::string TaskDocument::TimeLimitText() const {
    if (task.timeLimitMs < 0) return std::to_string(WholeSeconds(task.timeLimitMs));
    return engine::TimeLimitText(task.timeLimitMs);
}

bool CopyToField(char* field, size_t size, const std::string& text) {
    // The ending zero needs a byte as well. On refusal field stays untouched.
    if (text.size() >= size || text.find('\0') != std::string::npos) return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace engine
