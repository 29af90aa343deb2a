// How the file dialogs look: Russian throughout, as a Russian system's own
// are, and every column shown whole. Qt's translation names the dialog's
// controls; the listing's sizes, types and dates, which Qt takes from the
// system's locale (often not Russian where the tester runs), come from here.
#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

namespace ui {

// The listing of a file dialog with Russian sizes ("1 КБ", in whole
// kilobytes rounded up, as the system's dialogs show them), types ("Папка")
// and dates ("31.12.2026 13:39"). Sorting stays the file system model's.
class RussianFileListing : public QIdentityProxyModel {
    Q_OBJECT
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

// The size shown for a file of that many bytes.
QString RussianFileSize(qint64 bytes);

// Gives a non-native dialog the Russian listing, columns as wide as what
// they show, a side bar as wide as its places, and a width that holds them.
void MakeRussianAndWhole(QFileDialog& dialog);

}  // namespace ui
