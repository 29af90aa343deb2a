/*
 * Keeps the list in memory, newest first; Add changes only memory, and Save makes the stored keys
 * match it.
 */
#include "ui/recent_files.h"

#include <QSettings>

namespace ui {

namespace {

const char* const kGroup = "Recent File List";

QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }

}  // namespace

void RecentFileList::Load() {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.beginGroup(QString::fromLatin1(kGroup));
    m_files.clear();
    for (int i = 0; i < kSize; ++i) {
        const QString file = settings.value(Key(i)).toString();
        // Missing or empty keys are skipped, so File1 and File3 alone load as entries 0 and 1.
        if (!file.isEmpty()) m_files << file;
    }
}

void RecentFileList::Save() const {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.beginGroup(QString::fromLatin1(kGroup));
    for (int i = 0; i < kSize; ++i) {
        // Keys beyond the list are removed, or the next Load would bring old entries back.
        if (i < m_files.size())
            settings.setValue(Key(i), m_files[i]);
        else
            settings.remove(Key(i));
    }
}

void RecentFileList::Add(const QString& path) {
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kSize) m_files.removeLast();
}

}  // namespace ui
