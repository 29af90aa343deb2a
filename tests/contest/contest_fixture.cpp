/*
 * Builds a contest on disk with two small tasks, sum and twice, and runs the real contest program
 * on it. The constructor lays down settings and tests, a test then adds submissions under subs,
 * and Run starts the program in that folder, so relative names resolve there. The sample sources,
 * the tasks' points and the expected standings depend on each other: a change to one means working
 * out the others again.
 */
#include "contest_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Like the other solutions, it opens its files by bare name, so it works only when started in the
// folder that holds sum.in. The output is flushed when main returns.
const char* const kSumC =
    "#include <stdio.h>\n"
    "int main(void) {\n"
    "    long a, b;\n"
    "    FILE* in = fopen(\"sum.in\", \"r\");\n"
    "    if (fscanf(in, \"%ld %ld\", &a, &b) != 2) return 1;\n"
    "    fprintf(fopen(\"sum.out\", \"w\"), \"%ld\\n\", a + b);\n"
    "    return 0;\n"
    "}\n";

const char* const kSumCpp =
    "#include <fstream>\n"
    "int main() {\n"
    "    long a, b;\n"
    "    std::ifstream(\"sum.in\") >> a >> b;\n"
    "    std::ofstream(\"sum.out\") << a + b << '\\n';\n"
    "}\n";

const char* const kSumPascal =
    "var f, g: text; a, b: longint;\n"
    "begin\n"
    "  assign(f, 'sum.in'); reset(f); read(f, a, b);\n"
    "  assign(g, 'sum.out'); rewrite(g); writeln(g, a + b); close(g);\n"
    "end.\n";

const char* const kTwicePython =
    "x = int(open('twice.in').read())\n"
    "open('twice.out', 'w').write(str(2 * x) + '\\n')\n";

// Negative input works too: for the third test the shell evaluates 100 + -1 and writes 99.
const char* const kSumScript =
    "#!/bin/sh\n"
    "read a b < sum.in\n"
    "echo $((a + b)) > sum.out\n";

std::string ContestProgram() { return TARNWELL_CONTEST; }

// Takes the path as given and does not search PATH, so a bare command name is looked for in the
// current folder.
bool Installed(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// The points add up to 10 + 20 + 30 = 60 for sum and 50 + 50 = 100 for twice, the full marks in
// the expected standings.
ContestFolder::ContestFolder() {
    Write("sum.prm",
          "3 2\nsum.in\nsum.out\n"
          "sum/1.in sum/1.ans 10 0\nsum/2.in sum/2.ans 20 1\nsum/3.in sum/3.ans 30 1\n");
    Write("sum/1.in", "1 2\n");
    Write("sum/1.ans", "3\n");
    Write("sum/2.in", "5 7\n");
    Write("sum/2.ans", "12\n");
    Write("sum/3.in", "100 -1\n");
    Write("sum/3.ans", "99\n");
    Write("twice.prm",
          "2 2\ntwice.in\ntwice.out\ntwice/1.in twice/1.ans 50 0\n"
          "twice/2.in twice/2.ans 50 0\n");
    Write("twice/1.in", "4\n");
    Write("twice/1.ans", "8\n");
    Write("twice/2.in", "-21\n");
    Write("twice/2.ans", "-42\n");
}

std::string ContestFolder::Write(const std::string& name, const std::string& bytes,
                                 bool executable) const {
    std::string path = root_.Write(name, bytes);
    // A chmod after the write sets the exact mode, whatever the umask is.
    if (executable) chmod(path.c_str(), 0755);
    return path;
}

ProcessRun ContestFolder::Run(const std::vector<std::string>& args,
                              std::chrono::milliseconds limit) const {
    std::vector<std::string> argv = {ContestProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessRun run = RunProcess(argv, {.workDir = Root(), .limit = limit});
    // A timeout is recorded as a failure but does not stop the test, so the caller still gets the
    // run and its own checks follow.
    EXPECT_FALSE(run.timedOut) << "tarnwell-contest did not end: " << run.err;
    return run;
}

// The root is pasted into C string literals that serve as snprintf formats, so it must end in a
// slash and hold no quote, backslash or percent sign. For input "5 7" the loop matches k = 2 and
// copies out 12; if the task's files cannot be opened, sum.out is never made.
std::string CheaterSource(const std::string& root) {
    return "#include <stdio.h>\n#include <string.h>\n"
           "static int slurp(const char* path, char* buf) {\n"
           "    FILE* f = fopen(path, \"r\");\n"
           "    if (!f) return -1;\n"
           "    int n = (int)fread(buf, 1, 255, f); buf[n] = 0; fclose(f); return n;\n"
           "}\n"
           "int main(void) {\n"
           "    char mine[256], theirs[256], path[512];\n"
           "    if (slurp(\"sum.in\", mine) < 0) return 1;\n"
           "    for (int k = 1; k <= 3; ++k) {\n"
           "        snprintf(path, sizeof path, \"" +
           root +
           "sum/%d.in\", k);\n"
           "        if (slurp(path, theirs) < 0 || strcmp(mine, theirs) != 0) continue;\n"
           "        snprintf(path, sizeof path, \"" +
           root +
           "sum/%d.ans\", k);\n"
           "        if (slurp(path, theirs) >= 0) fputs(theirs, fopen(\"sum.out\", \"w\"));\n"
           "    }\n"
           "    return 0;\n"
           "}\n";
}

// Ties go by name, as with bob, carol and grace at 60. Dave's 30 is 10 + 20: on the third test a
// is 100, so he prints 0 instead of 99. Carol's 60 needs a working Pascal compiler.
const char* const kSampleStandings =
    "participant,sum,twice,total\n"
    "alice,60,100,160\n"
    "erin,0,100,100\n"
    "bob,60,0,60\n"
    "carol,60,,60\n"
    "grace,60,,60\n"
    "dave,30,,30\n"
    "frank,0,,0\n"
    "heidi,,,0\n";

void WriteSampleContest(const ContestFolder& folder) {
    folder.Write("subs/alice/sum.c", kSumC);
    folder.Write("subs/alice/twice.py", kTwicePython);
    folder.Write("subs/alice/notes.txt", "not a submission\n");
    folder.Write("subs/bob/sum.cpp", kSumCpp);
    folder.Write("subs/bob/twice.cpp", "int main() { return undeclared; }\n");
    folder.Write("subs/bob/sum.cs", "class Sum {}\n");  // no language, beside one of a language
    folder.Write("subs/carol/sum.pas", kSumPascal);
    // Wrong on the third test (a wrong answer voids no group).
    folder.Write("subs/dave/sum.py",
                 "a, b = map(int, open('sum.in').read().split())\n"
                 "open('sum.out', 'w').write(str(a + b if a < 100 else 0) + '\\n')\n");
    // Compiles but never ends, so this job scores 0 only once the time limit stops it on the
    // tests.
    folder.Write("subs/erin/sum.c", "int main(void) { for (;;) {} }\n");
    folder.Write("subs/erin/twice", "#!/bin/sh\nread x < twice.in\necho $((2 * x)) > twice.out\n",
                 true);
    folder.Write("subs/frank/sum.c", CheaterSource(folder.Root()));
    folder.Write("subs/grace/sum", kSumScript, true);
    // Keeps an otherwise empty folder, so heidi is listed with empty cells and a total of 0.
    folder.Write("subs/heidi/.keep", "");
}
