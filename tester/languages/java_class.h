// The name a Java source must have: javac wants a public class in a file of
// its own name, and contestants name their class as they like.
#pragma once

#include <string>

namespace languages {

// The first public top-level type of the source (`public final class X` ->
// "X"), else the first class; "" when there is none. Comments, strings and
// character literals are skipped.
std::string JavaClassName(const std::string& source);

}  // namespace languages
