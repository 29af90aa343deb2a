// The table of languages: per extension of a submission, how it is compiled
// (in the sandbox, with a time and memory limit of its own) and how the
// result is run. Built in for C, C++, Pascal and Python 3; a jury replaces it
// with a file of its own (--languages) to add a compiler without a rebuild.
//
// The file: one setting per line, "EXTENSION KEY VALUE...", '#' starts a
// comment. Words are split at blanks; {source} and {binary} stand for the
// submission's file and the program the compiler makes, both in the build
// folder, which is the compiler's current directory.
//   cpp compile /usr/bin/g++ -O2 -o {binary} {source}   the compiler's command
//   cpp run {binary}                          the program: {binary} or {source} as
//   py run /usr/bin/python3 {source}          it is, or an interpreter and one of them
//   pas read /etc/fpc.cfg                     more files the compiler may read
//   cpp time 30 · cpp memory 2048             its limits in seconds and MiB
// A submission without an extension is a native program, run as it is.
#pragma once

#include <string>
#include <vector>

namespace contest {

struct Language {
    std::string extension;             // without the dot: "cpp"
    std::vector<std::string> compile;  // empty: nothing to compile
    std::vector<std::string> run;      // {binary}, {source}, or INTERPRETER and one of them
    std::vector<std::string> readable;
    int compileSeconds = 30;
    int compileMemoryMb = 2048;
};

// The table in force when no --languages file is given.
const std::vector<Language>& BuiltInLanguages();

// Reads a languages file's text. False with a message naming the line in error.
bool ParseLanguages(const std::string& text, std::vector<Language>& table, std::string& error);

// The table in the file's format (what --languages reads).
std::string FormatLanguages(const std::vector<Language>& table);

// The entry for an extension, or nullptr.
const Language* FindLanguage(const std::vector<Language>& table, const std::string& extension);

// A command with {source} and {binary} replaced.
std::vector<std::string> Expand(const std::vector<std::string>& command, const std::string& source,
                                const std::string& binary);

}  // namespace contest
