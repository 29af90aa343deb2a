// Reading, writing and copying through open descriptors, shared by the file
// operations of the platform. Every call is retried when a signal interrupts it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/last_error.h"
#include "platform/unique_fd.h"

namespace platform {

// Sets LastError() to err and returns false.
bool FailWith(int err);

// The file system's UTF-8 form of a code page 1251 path; false with
// LastError() EINVAL when code page 1251 leaves a byte of it undefined.
bool NativePath(const std::string& cp1251, std::string& utf8);

// Reads until size bytes or the end; false (errno set) on a read error.
bool ReadUpTo(int fd, size_t size, std::string& bytes);
// Writes all of data; false (errno set) on a write error.
bool WriteAll(int fd, const char* data, size_t size);
// Copies what is left of in to out; false (errno set) on an error.
bool CopyContent(int in, int out);
// Closes fd and reports whether the close went well (data may be lost otherwise).
bool CloseReporting(int fd);

// A pipe, both ends closed on exec: readEnd gets what writeEnd is given.
// False (LastError()) when none can be made.
bool MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd);

// A file in memory with no name, for what a helper program writes; invalid
// (LastError()) when none can be made.
UniqueFd AnonymousFile();
// Moves the read and write position to the start; false (errno set) on an error.
bool Rewind(int fd);
// Up to size bytes from the start of the file, whatever its read position.
bool ReadStart(int fd, size_t size, std::string& bytes);

}  // namespace platform
