// Files and folders named by their UTF-8 paths, as the file system has them:
// for contest mode, whose participants' folders may carry any name. Links are
// never followed and nothing blocks on a FIFO.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "platform/unique_fd.h"

namespace platform {

enum class EntryKind { File, Folder, Other };  // Other: links, FIFOs, devices...

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::Other;
};

// The entries of folder, "." and ".." left out, sorted by name (bytes).
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// Makes path and the folders above it that are missing.
bool MakeFolders(const std::string& path);

// Where temporary folders go: $TMPDIR, else /tmp; no trailing '/'.
std::string TempFolderRoot();
// A new private folder "<stem>-XXXXXX" in $TMPDIR (else /tmp); its path
// without a trailing '/'.
bool MakeTempFolder(const std::string& stem, std::string& path);

// Removes path and everything below it (a file: the file). True when it is gone.
bool RemoveTree(const std::string& path);

// The bytes of a regular file that path names itself (not through a link);
// false for anything else, and for a file of more than maxBytes.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes);

// Replaces path by a file of bytes as one step, as ReplaceNativeFile does:
// written beside it under a temporary name, on the disk, then renamed over
// it. Readers see the old file or the new one, never part of one; a crash
// leaves at most the temporary file, a hidden name starting with a '.'.
// executable: mode 0755 instead of 0644.
bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                         bool executable = false);

// path opened for writing, made (mode 0644) or emptied; links are followed.
// Invalid (LastError()) on failure.
UniqueFd CreateForWriting(const std::string& path);
// path opened for reading; invalid (LastError()) on failure.
UniqueFd OpenForReading(const std::string& path);

// The canonical path of an existing file or folder; "" when there is none.
std::string CanonicalPath(const std::string& path);

// How many processors this process may run on.
int UsableProcessors();

}  // namespace platform
