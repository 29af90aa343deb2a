/*
 * Recognises a zip file by name and unpacks it with the external unzip, waiting in short slices so
 * that a stop request or the time limit can break in. It then looks for the problem file at the
 * top of the folder or in its only subfolder, and returns that place in package. On failure error
 * holds the message, and files already unpacked stay in the folder.
 */
#include "verify/archive.h"

#include <vector>

#include "packages/package_files.h"
#include "platform/process.h"
#include "platform/stop_request.h"
#include "platform/utf8_files.h"

namespace verify {
namespace {

constexpr uint32_t kSliceMs = 100;
constexpr uint32_t kMostMs = 10 * 60 * 1000;  // ten minutes for a package

bool HasPackage(const std::string& folder) {
    return packages::IsFile(folder + "/problem.xml") || packages::IsFile(folder + "/problem.yaml");
}

}  // namespace

// The suffix is matched in lower case only, and a bare ".zip" is refused.
bool IsArchive(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".zip") == 0 &&
           packages::IsFile(path);
}

bool UnpackArchive(const std::string& archive, const std::string& folder, std::string& package,
                   std::string& error) {
    if (!platform::MakeFolders(folder)) return error = folder + ": папку нельзя создать", false;
    // -n: never replace a file; unzip itself refuses names that climb out of -d.
    platform::Process unzip;
    if (unzip.StartNative({"/usr/bin/unzip", "-qq", "-n", archive, "-d", folder}, "") != 0)
        return error = "unzip не запускается (пакет unzip установлен?)", false;
    uint32_t waited = 0;
    for (platform::WaitResult wait = unzip.Wait(kSliceMs); wait != platform::WaitResult::Ended;
         wait = unzip.Wait(kSliceMs)) {
        // Counts slices, not clock time: the limit is reached at the 6000th unfinished slice.
        waited += kSliceMs;
        if (wait == platform::WaitResult::Failed || waited >= kMostMs ||
            platform::StopRequest() != 0) {
            unzip.End();
            return error = archive + ": архив не распакован", false;
        }
    }
    // Any nonzero code is a failure, including the 1 that unzip gives for mere warnings.
    if (unzip.End().exitCode != 0) return error = archive + ": unzip не распаковал архив", false;
    package = folder;
    if (HasPackage(package)) return true;
    std::vector<std::string> files, folders;
    packages::ListFolder(folder, files, folders);
    // An archive holding only sum/problem.xml yields folder/sum; a file beside sum would make the
    // choice fail.
    if (files.empty() && folders.size() == 1 && HasPackage(folder + "/" + folders.front())) {
        package = folder + "/" + folders.front();
        return true;
    }
    error = archive + ": в архиве нет problem.xml или problem.yaml";
    return false;
}

}  // namespace verify
