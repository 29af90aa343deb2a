// The class name a Java submission is compiled under.
#include "languages/java_class.h"

#include <gtest/gtest.h>

namespace {

TEST(JavaClass, ThePublicTopLevelTypeNamesTheFile) {
    struct Case {
        const char* source;
        const char* name;
    } cases[] = {
        {"public class Main { public static void main(String[] a) {} }", "Main"},
        {"import java.util.*;\npublic final class Sol$1 {}", "Sol$1"},
        {"// public class Commented\n/* public class Block */\npublic class Real {}", "Real"},
        {"class Helper {}\npublic class Entry { class Inner {} }", "Entry"},
        {"class Helper { public class Nested {} }\nclass Other {}", "Helper"},
        {"public abstract sealed class Shape permits A {}", "Shape"},
        {"public record Pair(int a, int b) {}", "Pair"},
        {"class Q { String s = \"public class Fake {\"; char c = '{'; }", "Q"},
        {"class Т { }", "Т"},  // a Cyrillic name
        {"interface NoClass {}", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(languages::JavaClassName(c.source), c.name) << c.source;
}

}  // namespace
