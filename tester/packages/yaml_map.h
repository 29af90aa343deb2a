// The part of YAML that problem descriptions use for their settings: nested
// block mappings of plain or quoted scalars ("limits:" then "  memory: 512"),
// and one-level flow mappings ("limits: {memory: 512}"). Each scalar is kept
// under its dotted path ("limits.memory"). Sequences, block scalars and
// anything else are skipped, never refused: only the keys asked for matter.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace packages {

using YamlMap = std::map<std::string, std::string>;

YamlMap ReadYamlMap(std::string_view text);

}  // namespace packages
