// The command lines of tarnwell-run, tarnwell-contest and tarnwell-import as
// their parsers read them: spellings accepted, the first refusal and its words.
#include "console/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "contest/options.h"
#include "packages/options.h"

namespace {

// argv of "prog" followed by args, as main gets it.
class Argv {
  public:
    // The program name goes in before the pointer loop, because inserting at the front shifts the
    // strings and pointers taken earlier would no longer match them. The pointers refer to this
    // object's own strings, so a copied Argv would still point into the one it was copied from.
    explicit Argv(std::vector<std::string> args) : args_(std::move(args)) {
        args_.insert(args_.begin(), "prog");
        for (std::string& arg : args_) pointers_.push_back(arg.data());
        // The closing null is what main gets at argv[argc]. Count() leaves it out by counting
        // args_: {"-t", "5"} gives a count of 3 and four pointers.
        pointers_.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(args_.size()); }
    char** Values() { return pointers_.data(); }

  private:
    std::vector<std::string> args_;
    std::vector<char*> pointers_;
};

// The brackets keep argument borders and empty arguments visible in failure messages: {"-", ""}
// becomes "[-][]".
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += "[" + arg + "]";
    return text;
}

// tarnwell-run's options as one line: what each case sets.
std::string RunFields(const cli::Options& o) {
    std::string read;
    // Each path ends with a semicolon, so the order and number of repeated --read options both
    // show: a, then b, gives "a;b;".
    for (const std::string& path : o.readable) read += path + ";";
    // Strings and the test number are printed even when unset, while a switch adds a word only
    // when it differs from its default. The sandbox is on by default, so it is the lack of it that
    // gets a word. A new field needs a place here, or no case below can notice it.
    return "s=" + o.settings + " p=" + o.program + " i=" + o.interpreter + " w=" + o.workFolder +
           " t=" + std::to_string(o.test) + " json=" + o.json + " read=" + read +
           (o.stopAtMissing ? " stop" : "") + (o.sandbox ? "" : " no-sandbox") +
           (o.help ? " help" : "") + (o.version ? " version" : "");
}

// An empty error means the command line must parse, and only then is fields compared. A refused
// case leaves fields empty.
struct Case {
    std::vector<std::string> args;
    std::string fields;  // when parsed
    std::string error;   // when refused
};

// Short options may share one word, and one that takes a value swallows the rest of it: "-ht5" is
// -h and then -t with 5. An option that needs a value takes the next word even if it looks like an
// option, so "-i -t" sets the interpreter to "-t". Once help is asked for, neither missing nor
// surplus operands are refused.
TEST(CommandLine, RunReadsOptionsAsGetoptLongDoes) {
    const Case cases[] = {
        {{"-t5", "s", "p"}, "s=s p=p i= w= t=5 json= read=", ""},
        {{"-t", "5", "s", "p"}, "s=s p=p i= w= t=5 json= read=", ""},
        {{"--test=5", "s", "p"}, "s=s p=p i= w= t=5 json= read=", ""},
        {{"--te", "5", "s", "p"}, "s=s p=p i= w= t=5 json= read=", ""},  // a unique prefix
        {{"-hv"}, "", "неизвестный параметр «-v» в «-hv»"},
        {{"-ht5"}, "s= p= i= w= t=5 json= read= help", ""},
        {{"-i", "-t", "s", "p"}, "s=s p=p i=-t w= t=0 json= read=", ""},  // a value, not an option
        {{"-wdir", "--json=", "s", "p"}, "s=s p=p i= w=dir t=0 json= read=", ""},
        {{"--read", "a", "--read=b", "s", "p"}, "s=s p=p i= w= t=0 json= read=a;b;", ""},
        {{"--missing=stop", "--no", "s", "p"}, "s=s p=p i= w= t=0 json= read= stop no-sandbox", ""},
        {{"--", "-s", "p"}, "s=-s p=p i= w= t=0 json= read=", ""},
        {{"-", "p"}, "s=- p=p i= w= t=0 json= read=", ""},
        {{"s", "-h"}, "s=s p=-h i= w= t=0 json= read=", ""},  // options end at the first operand
        {{"--help", "x", "y", "z"}, "s= p= i= w= t=0 json= read= help", ""},
        {{"--test="}, "", "-t (--test): номер теста должен быть числом от 1 до 1000, а не «»"},
        {{"-t", "-5", "s", "p"},
         "",
         "-t (--test): номер теста должен быть числом от 1 до 1000, а не «-5»"},
        {{"--missing", "maybe"}, "", "--missing: ожидалось skip или stop, а не «maybe»"},
        {{}, "", "не заданы НАСТРОЙКИ и ПРОГРАММА"},
        {{"s"}, "", "не задана ПРОГРАММА (после НАСТРОЕК)"},
        {{"s", "p", "-t"}, "", "лишний операнд «-t»: ожидались только НАСТРОЙКИ и ПРОГРАММА"},
        {{"s", "p", "--", "x"}, "", "лишний операнд «--»: ожидались только НАСТРОЙКИ и ПРОГРАММА"},
        {{"-t"}, "", "параметру «-t» нужно значение"},
        {{"s", "p", "--json"},
         "",
         "лишний операнд «--json»: ожидались только НАСТРОЙКИ и ПРОГРАММА"},
        {{"--json"}, "", "параметру «--json» нужно значение"},
        {{"--help=x"}, "", "параметр «--help» не принимает значения"},
        {{"--frobnicate", "s", "p"}, "", "неизвестный параметр «--frobnicate»"},
        {{"-x", "-t", "0"}, "", "неизвестный параметр «-x»"},  // the first refusal is told
        {{"-hx"}, "", "неизвестный параметр «-x» в «-hx»"},
        {{"-xh"}, "", "неизвестный параметр «-x» в «-xh»"},
        {{"--=x"}, "", "неизвестный параметр «--=x»"},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        // Fresh options for each case, so the expected line also checks the defaults of whatever
        // the case does not set.
        cli::Options options;
        std::string error;
        bool parsed = cli::ParseOptions(argv.Count(), argv.Values(), options, error);
        EXPECT_EQ(parsed, c.error.empty()) << Joined(c.args) << ": " << error;
        EXPECT_EQ(error, c.error) << Joined(c.args);
        if (parsed) {
            EXPECT_EQ(RunFields(options), c.fields) << Joined(c.args);
        }
    }
}

// An exact name wins before prefixes are weighed, so --job is accepted although --jobs starts with
// it, while --jo fits both and is refused. jobs=0 in the expected lines means that -j was not
// given, since a given 0 is refused. --merge alone needs no folder; its line has two spaces
// because the empty folder name stands between them.
TEST(CommandLine, ContestTellsPrefixesOfSeveralOptionsApart) {
    const Case cases[] = {
        {{"--job", "a/b", "subs"}, "job=a/b jobs=0 subs", ""},  // a whole name beats a prefix
        {{"--jobs", "3", "subs"}, "job= jobs=3 subs", ""},
        {{"--jo", "3", "subs"}, "", "«--jo» — начало нескольких параметров; напишите имя полнее"},
        {{"--l", "subs"},
         "",
         "«--l» — начало нескольких параметров; напишите имя полнее"},  // --languages or --list
        {{"--li", "subs"}, "job= jobs=0 subs list", ""},
        {{"-j4", "-o", "out", "subs"}, "job= jobs=4 subs", ""},
        {{"-j0", "subs"}, "", "-j (--jobs): ожидалось число от 1 до 1024, а не «0»"},
        {{"--merge"}, "job= jobs=0  merge", ""},
        {{"--merge", "a", "b"}, "", "лишний операнд «b»: ожидалась только папка РЕШЕНИЯ"},
        {{"--list", "--merge", "subs"}, "", "--list и --merge нельзя задать вместе"},
        {{}, "", "не задана папка РЕШЕНИЯ"},
        {{"subs", "more"}, "", "лишний операнд «more»: ожидалась только папка РЕШЕНИЯ"},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        contest::Options o;
        std::string error;
        bool parsed = contest::ParseOptions(argv.Count(), argv.Values(), o, error);
        EXPECT_EQ(error, c.error) << Joined(c.args);
        // After a refusal only the message is checked; what the options then hold is not part of
        // the test.
        if (!parsed) continue;
        EXPECT_EQ("job=" + o.job + " jobs=" + std::to_string(o.jobs) + " " + o.submissions +
                      (o.list ? " list" : "") + (o.merge ? " merge" : ""),
                  c.fields)
            << Joined(c.args);
        // The expected results folder is worked out from the arguments instead of being a field of
        // the case. It is "out" only when -o is the second argument, and the size check keeps
        // args[1] in range for shorter lists. A new case must therefore write -o second with the
        // value "out", or leave it out and expect "results".
        EXPECT_EQ(o.results, c.args.size() > 2 && c.args[1] == "-o" ? "out" : "results");
    }
}

// Only the first "--" ends the options; a second one is an ordinary operand, so "-- -- x" gives
// the package "--" and the name "x". An empty argument counts as an operand too. Arguments are
// judged from left to right: in "a b c --bad" the third operand is refused before --bad is
// reached.
TEST(CommandLine, ImportTakesWholeWordsAnywhere) {
    const Case cases[] = {
        {{"pkg", "--force"}, "pkg| force", ""},  // after an operand too
        {{"-f", "pkg", "name"}, "pkg|name force", ""},
        {{"--", "--force"}, "--force|", ""},
        {{"--", "--", "x"}, "--|x", ""},
        {{"-", ""}, "-|", ""},
        {{"--version"}, "| version", ""},
        {{"-fh", "pkg"}, "", "неизвестный параметр «-fh»"},        // no groups
        {{"--forc", "pkg"}, "", "неизвестный параметр «--forc»"},  // no prefixes
        {{"--force=1", "pkg"}, "", "неизвестный параметр «--force=1»"},
        {{"a", "b", "c", "--bad"},
         "",
         "лишний операнд «c»: ожидались только ПАКЕТ и ИМЯ"},  // the first refusal is told
        {{"--bad", "a", "b", "c"}, "", "неизвестный параметр «--bad»"},
        {{"-f"}, "", "не задан ПАКЕТ"},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        packages::Options o;
        std::string error;
        bool parsed = packages::ParseOptions(argv.Count(), argv.Values(), o, error);
        EXPECT_EQ(error, c.error) << Joined(c.args);
        if (!parsed) continue;
        // The bar parts package from name, so an empty one still shows: "-|" has no name, and "|
        // version" has neither, as --version needs no package.
        EXPECT_EQ(o.request.package + "|" + o.request.name + (o.request.force ? " force" : "") +
                      (o.version ? " version" : ""),
                  c.fields)
            << Joined(c.args);
    }
}

// A refusal ends the reading there: nothing after it is taken.
TEST(CommandLine, NothingIsTakenAfterARefusal) {
    for (console::OptionSyntax syntax :
         {console::OptionSyntax::Grouped, console::OptionSyntax::WholeWords}) {
        std::vector<std::string> taken;
        // For "no" the comma expression first stores the reason and then yields false. Any other
        // text stops at the left side of the || and leaves error untouched. The text is recorded
        // before the verdict, so a refused operand is in the list as well.
        auto take = [&taken](const std::string& text, std::string& error) {
            taken.push_back(text);
            return text != "no" || (error = "refused " + text, false);
        };
        // Records "-a" just as take would. With Grouped the options end at "yes" and a later "-a"
        // would come as an operand, with WholeWords as this flag; either way reading on would
        // leave the same trace in taken.
        auto flag = [&taken](const std::string&, std::string&) {
            taken.emplace_back("-a");
            return true;
        };
        console::CommandLine line{syntax, {console::CommandOption{'a', "all", false, flag}}, take};
        // There is no closing null here, unlike in Argv, so the count of 5 passed below is the
        // only mark of the end.
        const char* const argv[] = {"prog", "yes", "no", "-a", "later"};
        std::string error;
        EXPECT_FALSE(console::ReadCommandLine(line, 5, argv, error));
        EXPECT_EQ(error, "refused no");
        // Checks order and extent at once: "yes" was taken, "no" reached its handler, and neither
        // "-a" nor "later" did.
        EXPECT_EQ(taken, (std::vector<std::string>{"yes", "no"}));
    }
}

}  // namespace
