// A fresh folder per test: packages are written below it, and its folder
// "tester/" is the tester folder an import writes into. Programs started from
// here are real child processes.
#pragma once

#include <string>
#include <vector>

#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "packages/importer.h"
#include "support/temp_dir.h"

// What a finished program left behind.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself or hung
    std::string out;
    std::string err;
};

class ImportFolder {
  public:
    ImportFolder();

    // Paths below the folder; Tester() is where imports write.
    std::string Path(const std::string& name) const { return dir_.Path(name); }
    std::string Tester() const { return Path("tester"); }

    void Write(const std::string& name, const std::string& bytes) const;
    void WriteExecutable(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

    // packages::ImportPackage into Tester().
    int Import(const std::string& package, const std::string& name = "", bool force = false,
               packages::ImportReport* report = nullptr, std::string* error = nullptr) const;
    // The real tarnwell-import with args, started in Tester().
    ProgramRun RunImport(const std::vector<std::string>& args) const;
    // Any program with its arguments, started in dir.
    ProgramRun Run(const std::vector<std::string>& argv, const std::string& dir) const;

  private:
    TempDir dir_{"tarnwell-import"};
};

// The settings reader of the tester, with its messages kept.
class SettingsReader : public engine::ParamsEngine {
  public:
    // Reads path; false (with messages) when the reader refuses it.
    bool Read(const std::string& path);
    std::vector<std::string> messages;

  protected:
    engine::BoxAnswer MessageBox(engine::Prompt prompt, const std::string& text,
                                 engine::BoxKind type) override;
};

// A problem.xml: the judging element's attributes, the testset's content
// after its limits, and what follows the judging element.
std::string PolygonXml(const std::string& judging, const std::string& testset,
                       const std::string& after = "");

// Writes count tests "NN" and "NN.a" under folder/tests, each holding its number.
void WritePolygonTests(const ImportFolder& folder, const std::string& package, int count);
