/*
 * Sets a variable to text with Cyrillic letters, reads it back unchanged, then unsets it and
 * expects an empty string.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

TEST(Environment, AVariableReadsAsSetAndAnUnsetOneAsEmpty) {
    ASSERT_EQ(setenv("TARNWELL_ENVIRONMENT_TEST", "80 столбцов", 1), 0);
    EXPECT_EQ(platform::EnvironmentValue("TARNWELL_ENVIRONMENT_TEST"), "80 столбцов");
    ASSERT_EQ(unsetenv("TARNWELL_ENVIRONMENT_TEST"), 0);
    EXPECT_EQ(platform::EnvironmentValue("TARNWELL_ENVIRONMENT_TEST"), "");
}

}  // namespace
