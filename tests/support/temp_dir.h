// A fresh scratch folder for one test or benchmark, removed with everything
// in it when the object goes.
#pragma once

#include <string>

class TempDir {
  public:
    // A folder "<stem>-XXXXXX" under the system's temporary folder; throws
    // std::system_error when it cannot be made.
    explicit TempDir(const std::string& stem = "tarnwell");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's full path with a trailing '/', and without it.
    std::string Folder() const { return path_ + "/"; }
    const std::string& Unslashed() const { return path_; }
    // The full path of name inside the folder (name may hold folders).
    std::string Path(const std::string& name) const { return Folder() + name; }

    // Writes bytes to name, making the folders on its way; its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The bytes of name; "" when it cannot be read.
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

  private:
    std::string path_;
};
