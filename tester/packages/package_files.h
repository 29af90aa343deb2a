// The file system as the importer sees it: paths are UTF-8, as the file
// system has them; every call reports failure by its result, never throws.
#pragma once

#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace packages {

bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);  // a regular file, or a link to one
bool Exists(const std::string& path);  // anything, a dangling link included

// The names in folder, sorted by byte value: regular files and folders apart.
bool ListFolder(const std::string& folder, std::vector<std::string>& files,
                std::vector<std::string>& folders);

// A small text file (a package description) read whole.
bool ReadTextFile(const std::string& path, std::string& text);

// A program this system can start: a regular file with an execute bit that
// holds a native executable or a script with "#!".
bool IsRunnable(const std::string& path);

// folder + '/' + name.
std::string JoinPath(const std::string& folder, const std::string& name);

// The base name of the folder path names, "." and ".." resolved.
std::string FolderBaseName(const std::string& path);
// Whether the two paths name the same file or folder.
bool SameFile(const std::string& a, const std::string& b);

// Makes folder (and its parents) unless it exists as a folder.
bool MakeFolder(const std::string& folder, std::string& error);
// Removes whatever path names, a folder with its content.
bool RemovePath(const std::string& path, std::string& error);
// Puts from at to: a hard link where the file system allows it, a copy
// otherwise. to must not exist. linked tells which it was.
bool LinkOrCopy(const std::string& from, const std::string& to, bool& linked, std::string& error);
// Copies from (a link followed) to to, which must not exist.
bool CopyNewFile(const std::string& from, const std::string& to, std::string& error);
// Copies the folder from, and the folders in it a few deep, to to, each
// file with its permission bits; to's files are replaced.
bool CopyTree(const std::string& from, const std::string& to, std::string& error);
// Writes text to path through a temporary file on the disk renamed over it.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

// Opens path for a program's output (made or emptied) or input; -1 on failure.
platform::UniqueFd OpenForWriting(const std::string& path);
platform::UniqueFd OpenForReading(const std::string& path);

// The first lines of a small file of messages, for a refusal.
std::string MessagesHead(const std::string& path, size_t bytes = 2000);

}  // namespace packages
