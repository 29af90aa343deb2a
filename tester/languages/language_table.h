// The table of languages: per extension of a source file (a contest's
// submission, a package's program), how it is compiled
// (in the sandbox, with a time and memory limit of its own) and how the
// result is run. Built in for C, C++, Pascal (also in Delphi mode), Python 3,
// Java, Kotlin, JavaScript (Node), Rust and Go; a jury replaces it with a
// file of its own (--languages) to add a compiler without a rebuild.
//
// The file: one setting per line, "EXTENSION KEY VALUE...", '#' starts a
// comment. Words are split at blanks; {source} and {binary} stand for the
// submission's file and the program the compiler makes, both in the build
// folder, which is the compiler's current directory; {folder} is the build
// folder's full path, {class} the source's name without its extension.
//   cpp compile /usr/bin/g++ -O2 -o {binary} {source}   the compiler's command
//   cpp run {binary}                          the program: {binary} or {source} as
//   py run /usr/bin/python3 {source}          it is, or an interpreter and one of them,
//   java run /usr/bin/java -Xmx{memory}m -cp {folder} {class}   or any command
//   java read /etc/java-17-openjdk            more files the compiler and the program
//                                             may read in the sandbox
//   java source class                         the source is named after its public
//                                             class (`public class X` -> X.java)
//   cpp time 30 · cpp memory 2048             the compiler's limits in seconds and MiB
//   cpp package cpp.                          how a package names the language: the
//                                             start of Polygon's type ("cpp.g++17")
// In a run command {memory} and {stack} are the task's memory limit and stack
// in MiB (256 when it sets none); such a command runs through a small shell
// script in the build folder, which the program may then read.
// A submission without an extension is a native program, run as it is.
// Contest mode, the import and verification all read this one table.
#pragma once

#include <string>
#include <vector>

namespace languages {

struct Language {
    std::string extension;                  // without the dot: "cpp"
    std::vector<std::string> compile;       // empty: nothing to compile
    std::vector<std::string> run;           // {binary}, {source}, or INTERPRETER and one of them
    std::vector<std::string> readable;      // for the compiler and the program
    bool classNamed = false;                // "source class": the file takes its class's name
    std::vector<std::string> packageWords;  // starts of a package's type for it: "cpp."
    int compileSeconds = 30;
    int compileMemoryMb = 2048;
};

// The table in force when no --languages file is given.
const std::vector<Language>& BuiltInLanguages();

// Reads a languages file's text. False with a message naming the line in error.
bool ParseLanguages(const std::string& text, std::vector<Language>& table, std::string& error);

// The table in the file's format (what --languages reads).
std::string FormatLanguages(const std::vector<Language>& table);
// What of a language decides how a program is built and run, in the same
// format: all but the package words (a contest job's key).
std::string FormatCommands(const Language& language);

// The entry for an extension, or nullptr.
const Language* FindLanguage(const std::vector<Language>& table, const std::string& extension);
// The entry whose package word starts type ("java21" -> java), the longest
// such word winning ("pas.dpr" before "pas."); nullptr when none does.
const Language* FindPackageLanguage(const std::vector<Language>& table, const std::string& type);

// What the placeholders of a command stand for.
struct Placeholders {
    std::string source;
    std::string binary;
    std::string folder;
    std::string className;
    // More sources of the program: a word that is {source} alone is
    // followed by them (a compile command over several files).
    std::vector<std::string> moreSources;
    int memoryMb = 256;
    int stackMb = 256;
};

// A command with its placeholders replaced.
std::vector<std::string> Expand(const std::vector<std::string>& command,
                                const Placeholders& values);
std::vector<std::string> Expand(const std::vector<std::string>& command, const std::string& source,
                                const std::string& binary);

// Whether the run command is one tarnwell-run takes as it is: the program
// alone, or an interpreter and the program.
bool IsPlainRun(const Language& language);

// Whether the command names the program the compiler makes.
bool UsesBinary(const std::vector<std::string>& command);

}  // namespace languages
