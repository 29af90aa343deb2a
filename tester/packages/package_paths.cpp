#include "packages/package_paths.h"

#include <vector>

#include "packages/package_files.h"
#include "platform/followed_files.h"

namespace packages {
namespace {

class InsideCheck {
  public:
    explicit InsideCheck(const std::string& package) : package_(package) {}

    // A path that is not there is the build's to make, not the package's.
    void File(const std::string& path) {
        if (!error_.empty() || !Exists(path)) return;
        std::string outside = platform::followed::LeadsOutside(path, package_);
        if (!outside.empty())
            error_ = path + " ведёт за пределы пакета (в " + outside + "): не импортируется";
    }

    void Program(const PackageProgram& program) {
        for (const std::string& source : program.sources) File(source);
        for (const std::string& folder : program.includeFolders) {
            File(folder);
            std::vector<std::string> files, folders;
            ListFolder(folder, files, folders);
            for (const std::string& name : files) File(JoinPath(folder, name));
        }
    }

    const std::string& Error() const { return error_; }

  private:
    std::string package_;
    std::string error_;
};

}  // namespace

bool CheckInsidePackage(const std::string& package, const PackageTask& task, std::string& error) {
    InsideCheck check(package);
    for (const PackageTest& test : task.tests) {
        check.File(test.input);
        check.File(test.answer);
    }
    check.File(task.checker);
    check.File(task.interactor);
    check.File(task.grader);
    for (const PackageProgram* program :
         {&task.checkerProgram, &task.interactorProgram, &task.graderProgram, &task.mainSolution})
        check.Program(*program);
    for (const std::vector<PackageProgram>* programs :
         {&task.generators, &task.validators, &task.accepted})
        for (const PackageProgram& program : *programs) check.Program(program);
    error = check.Error();
    return error.empty();
}

bool IsInnerPath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace packages
