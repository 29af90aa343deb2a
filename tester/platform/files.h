// Files: paths are code page 1251 strings, converted to the file system's
// UTF-8 here and nowhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/last_error.h"
#include "platform/unique_fd.h"

namespace platform {

class WorkFolder;

// Paths of this many characters or more do not fit the tester's path fields.
inline constexpr size_t kMaxPath = 260;

// Kinds of file failure that the file-error report distinguishes.
enum class FileError {
    None,
    Generic,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
};

FileError FileErrorFromErrno(int err);
// The FileError of this thread's LastError().
FileError LastFileError();

// True when path names an existing file or folder and is shorter than kMaxPath.
bool FileExists(const std::string& path);

// True for an existing regular file (not a folder).
bool IsRegularFile(const std::string& path);

// Whether a file's first bytes are those of a program the kernel starts
// itself: an ELF executable or a "#!" script.
bool StartsAsProgram(std::string_view head);

// The size of the file at path; false (LastError()) when it cannot be told.
bool FileSize(const std::string& path, uint64_t& size);

// True for an existing folder (a link to one counts).
bool IsFolder(const std::string& path);

// True when the folder entry entry (not followed when it is a link) is the
// file that file names (followed).
bool IsSameFile(const std::string& entry, const std::string& file);

// True when the process may execute path (a file with an execute bit for us).
bool CanExecute(const std::string& path);

// Removes a file. Returns false (and sets LastError()) on failure.
bool DeleteFile(const std::string& path);

// Copies from onto to, replacing what to held. Returns false (and sets
// LastError()) on failure; to may then be left incomplete.
bool CopyFile(const std::string& from, const std::string& to);

// Full path of the running executable (code page 1251). False when it cannot
// be found or code page 1251 cannot hold it.
bool ExecutablePath(std::string& path);

// Reads up to n bytes from the start of a file. False when it cannot be opened.
bool ReadFileHead(const std::string& path, size_t n, std::string& bytes);

// Whole-file read and write for small files (settings, protocols, font file).
// The write replaces the file as ReplaceFile does: a failure leaves the old
// file whole.
FileError ReadWholeFile(const std::string& path, std::string& bytes);
FileError WriteWholeFile(const std::string& path, const std::string& bytes);

// The names (without folder) of the regular files in folder whose names end
// in suffix, its ASCII letters in either case, sorted by byte value.
bool ListFiles(const std::string& folder, const std::string& suffix,
               std::vector<std::string>& names);

// Current directory of the process, with a trailing '/'.
bool CurrentDirectory(std::string& path);
bool ChangeDirectory(const std::string& path);

// A file read in chunks, for files of any size.
class InputFile {
  public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens an existing file (not a folder) for reading. False (and
    // LastError()) on failure.
    bool Open(const std::string& path);
    // Opens path only when it is a regular file itself: a link, FIFO, socket,
    // device or folder there is refused at once, never followed or waited on.
    bool OpenRegular(const std::string& path);
    // OpenRegular for the file name of a work folder, through its descriptor.
    bool OpenIn(const WorkFolder& folder, const std::string& name);
    // Whether both are open on the same file.
    bool SameFileAs(const InputFile& other) const;
    // Reads up to size bytes; returns the count, 0 at the end, -1 on failure.
    long Read(char* buffer, size_t size);
    // Reads up to size bytes at offset, leaving the read position alone;
    // returns the count, 0 at the end, -1 on failure.
    long ReadAt(uint64_t offset, char* buffer, size_t size);
    // Reads until size bytes are in or the file ends; returns the count, -1 on failure.
    long ReadFull(char* buffer, size_t size);
    // Moves the read position to offset. False (and LastError()) on failure.
    bool Seek(uint64_t offset);
    void Close();
    bool IsOpen() const { return fd_.Valid(); }

  private:
    bool AdoptRegular(UniqueFd fd);

    UniqueFd fd_;
};

}  // namespace platform
