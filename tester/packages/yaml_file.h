// problem.yaml and testdata.yaml read by yaml-cpp, as Kattis's own tools
// read them: flow style, anchors, comments, block scalars.
#pragma once

#include <yaml-cpp/yaml.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace packages {

// Reads path into root. A missing file is an empty document; false with a
// message naming the line when the file is not YAML.
bool ReadYamlFile(const std::string& path, YAML::Node& root, std::string& error);

// The scalar at the path of keys ("limits", "memory"); empty when any key is
// absent or the value is no scalar.
std::string YamlScalar(const YAML::Node& root, std::initializer_list<const char*> keys);

// The words of a scalar or of a sequence of scalars ("case_sensitive
// float_tolerance 1e-6"); empty when absent.
std::vector<std::string> YamlWords(const YAML::Node& root, std::initializer_list<const char*> keys);

}  // namespace packages
