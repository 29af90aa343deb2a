/*
 * Adapts Qt's own file dialog: a proxy model rewrites the size, type and date texts in Russian,
 * and the side bar and columns are widened to show them whole. MakeRussianAndWhole drives it all,
 * first switching to Qt's widgets, then installing the proxy, then measuring, and last resizing
 * the dialog. The parts are found by the object names Qt gives them, and a part that is not found
 * is skipped.
 */
#include "ui/file_dialog_look.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

#include "ui/qt_text.h"

namespace ui {

namespace {

// The column order of QFileSystemModel. WholeColumns loops from kSize to kDate and uses the
// numbers as array indexes, so they must stay consecutive.
enum Column { kName = 0, kSize = 1, kType = 2, kDate = 3 };

const QLocale& Russian() {
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian;
}

// Widens the side bar to its widest place ("Компьютер" and the folders).
void WholeSideBar(QFileDialog& dialog) {
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (sidebar == nullptr || splitter == nullptr) return;
    const int width = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                      sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    sidebar->setMinimumWidth(width);
    QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2) {
        const int total = sizes[0] + sizes[1];
        sizes[0] = std::max(sizes[0], width);
        // The splitter's total is kept: with sizes 100 and 500 and a width of 180, the result is
        // 180 and 420. The listing keeps at least 1 pixel, as a size of 0 would collapse it.
        sizes[1] = std::max(1, total - sizes[0]);
        splitter->setSizes(sizes);
    }
}

// The size, type and date columns follow what they show; the names take
// the rest, at least as much as the header's text needs.
int WholeColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (tree == nullptr) return 0;
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    // This minimum holds for every section, and the returned total counts it three times as room
    // for the names.
    header->setMinimumSectionSize(header->fontMetrics().horizontalAdvance(U("Имя")) * 2);
    header->setSectionResizeMode(kName, QHeaderView::Stretch);
    for (int column : {kSize, kType, kDate})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Columns as wide as a date, a size and a type the listing may show.
    const QFontMetrics metrics(tree->font());
    // The empty first entry stands for the name column, so that an entry's index is its column
    // number.
    const QString widest[] = {
        QString(), RussianFileSize(999999999), U("Исходный код на языке C++"),
        Russian().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat)};
    int total = 0;
    for (int column = kSize; column <= kDate; ++column) {
        const int text =
            std::max(metrics.horizontalAdvance(widest[column]), header->sectionSizeHint(column));
        total += text + 2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    }
    return total + 3 * header->minimumSectionSize();
}

// The system's name of the file's type when it is Russian; else the
// file's extension names it, as a Russian system names a type it does not know.
QString RussianFileType(const QFileInfo& info, const QString& named) {
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    if (named.contains(cyrillic)) return named;
    const QString suffix = info.suffix().toUpper();
    return suffix.isEmpty() ? U("Файл") : U("Файл «") + suffix + U("»");
}

}  // namespace

QString RussianFileSize(qint64 bytes) {
    // Adding 1023 rounds up: 1 and 1024 bytes both give 1, 1025 gives 2, and an empty file stays
    // at 0.
    const qint64 kilobytes = (bytes + 1023) / 1024;
    return Russian().toString(kilobytes) + U(" КБ");
}

QVariant RussianFileListing::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Names, icons, alignment and other roles pass through unchanged, as does everything when the
    // source is not a file system model.
    if (role != Qt::DisplayRole || files == nullptr || index.column() == kName)
        return QIdentityProxyModel::data(index, role);
    // fileInfo accepts only the file system model's own indexes, so the proxy's index is mapped
    // first.
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    switch (index.column()) {
        case kSize:
            return info.isDir() ? QString() : RussianFileSize(info.size());
        case kType:
            return info.isDir()
                       ? U("Папка")
                       : RussianFileType(info, QIdentityProxyModel::data(index, role).toString());
        case kDate:
            return Russian().toString(info.lastModified(), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

void MakeRussianAndWhole(QFileDialog& dialog) {
    // Has to come first, because the tree, side bar and splitter sought below belong to Qt's own
    // dialog, not to a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog owns the proxy through its parent. It goes in before the columns are set up, as
    // their widths are to follow its texts.
    dialog.setProxyModel(new RussianFileListing(&dialog));
    const int columns = WholeColumns(dialog);
    WholeSideBar(dialog);
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    // WholeSideBar has left the needed width as the side bar's minimum, so this must be read after
    // it.
    const int sideBar = sidebar != nullptr ? sidebar->minimumWidth() : 0;
    int width = std::max(dialog.width(), sideBar + columns + 60);
    // The screen's limit is applied last and so wins over the width the columns ask for.
    if (const QScreen* screen = dialog.screen())
        width = std::min(width, screen->availableGeometry().width());
    dialog.resize(width, dialog.height());
}

}  // namespace ui
