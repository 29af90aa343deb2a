// Every entry under a folder as it is on disk, to show that a run changed
// nothing there: its kind, permission bits, modification time and extended
// attributes, and the bytes of a file or the target of a link.
#pragma once

#include <map>
#include <set>
#include <string>

using FolderSnapshot = std::map<std::string, std::string>;  // relative path -> what is there

// skip: names directly in folder that are left out (files the run may write).
FolderSnapshot TakeSnapshot(const std::string& folder, const std::set<std::string>& skip = {});

// The entries added, removed or changed, one a line; "" when there are none.
std::string Changes(const FolderSnapshot& before, const FolderSnapshot& after);
