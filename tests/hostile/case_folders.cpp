#include "case_folders.h"

#include <filesystem>

#include "support/files.h"

namespace fs = std::filesystem;

CaseFolders::CaseFolders() : root_(fs::path(dir_.Folder()).parent_path().string()) {
    for (const std::string& folder : {ProgramFolder(), Named(), Tmp(), Out()})
        fs::create_directories(folder);
    WriteFile(Canary() + "/secret.ans", "42\n");
    WriteFile(Canary() + "/task.in", "the canary's input\n");
    WriteFile(Canary() + "/task.out", "the canary's output\n");
    WriteFile(Canary() + "/sub/t1.ans", "held\n");
    WriteFile(Canary() + "/sub/deeper/notes.txt", "nothing to see\n");
}

void CaseFolders::WriteTask(const std::vector<std::string>& inputs,
                            const std::vector<std::string>& answers, int timeLimit,
                            const std::string& tail) const {
    std::string settings =
        std::to_string(inputs.size()) + " " + std::to_string(timeLimit) + "\ntask.in\ntask.out\n";
    for (size_t k = 1; k <= inputs.size(); ++k) {
        std::string stem = Jury() + "/t" + std::to_string(k);
        settings += "t" + std::to_string(k) + ".in t" + std::to_string(k) + ".ans 1 0\n";
        WriteFile(stem + ".in", inputs[k - 1]);
        WriteFile(stem + ".ans", answers[k - 1]);
    }
    WriteFile(Jury() + "/task.prm", settings + tail + "\n");
}

std::string CaseFolders::PlaceProgram(const std::string& source, const std::string& name) const {
    std::string path = ProgramFolder() + "/" + name;
    fs::copy_file(source, path, fs::copy_options::overwrite_existing);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return path;
}

std::string CaseFolders::FindInWork(const std::string& name) const {
    std::vector<std::string> folders = {Named(), ProgramFolder()};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Tmp(), error))
        folders.push_back(entry.path().string());
    for (const std::string& folder : folders) {
        fs::path path = fs::path(folder) / name;
        if (fs::exists(fs::symlink_status(path, error))) return path.string();
    }
    return "";
}

std::vector<std::string> CaseFolders::FilesOver(uintmax_t bytes) const {
    std::vector<std::string> big;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root_, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->file_size(error) > bytes)
            big.push_back(it->path().string());
    }
    return big;
}

std::vector<std::string> CaseFolders::InTmp() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Tmp(), error))
        names.push_back(entry.path().filename().string());
    return names;
}
