// Whole files for the tests: written and read byte for byte.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// Writes bytes to path, making the folders on its way; throws
// std::runtime_error when the file cannot be written.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The bytes of path; nullopt when it cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
// The bytes of path; "" when it cannot be opened.
std::string ContentOf(const std::filesystem::path& path);

// Waits for a file that another process writes whole (by a rename); its
// bytes, or "" when it has not come within limit.
std::string AwaitFile(const std::filesystem::path& path,
                      std::chrono::milliseconds limit = std::chrono::seconds(20));
