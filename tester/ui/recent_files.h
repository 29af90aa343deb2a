// The recent-file list: the four document files last opened or saved, kept
// under "Local AppWizard-Generated Applications"/"Zelmar", group "Recent File
// List", keys File1 to File4. Read at start, written at exit, shown nowhere.
#pragma once

#include <QString>
#include <QStringList>

namespace ui {

inline const char* kOrganisation = "Local AppWizard-Generated Applications";
inline const char* kApplication = "Zelmar";

class RecentFileList {
  public:
    static constexpr int kSize = 4;

    void Load();
    void Save() const;
    // Puts path at the front; an entry for the same file moves there.
    void Add(const QString& path);
    const QStringList& Files() const { return m_files; }

  private:
    QStringList m_files;
};

}  // namespace ui
