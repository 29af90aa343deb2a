// The file dialogs as the user sees them: Russian throughout, as a Russian
// system's own dialogs are, whatever the locale the tester runs in, and
// every column and place of the side bar shown whole.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "support/temp_dir.h"
#include "ui/ui_prompts.h"

class FileDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyTextIsRussian_data();
    void everyTextIsRussian();
    void columnsAndPlacesShowWhole();
};

namespace {

// The listing of a folder with a subfolder, a small file and a large one.
struct Listing {
    Listing() {
        dir.Write("подпапка/x", "");
        dir.Write("small.res", std::string(376, 'x'));
        dir.Write("large.res", "");
        std::filesystem::resize_file(dir.Path("large.res"), 31000000);
    }
    TempDir dir;
};

// The rows of the dialog's listing, "name|size|type|date", once all four
// columns of every entry are known.
QStringList Rows(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QStringList rows;
    if (tree == nullptr) return rows;
    const QModelIndex root = tree->rootIndex();
    for (int row = 0; row < tree->model()->rowCount(root); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << tree->model()->index(row, column, root).data().toString();
        rows << cells.join('|');
    }
    rows.sort();
    return rows;
}

// Opens the real dialog (a save dialog when save) on folder, runs look on it
// once its entries are listed, all columns known, and cancels it.
void WithDialog(const TempDir& folder, int entries, bool save,
                const std::function<void(QFileDialog&)>& look) {
    bool looked = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        const QString path = QString::fromStdString(folder.Folder()).chopped(1);
        if (dialog->directory().absolutePath() != path) dialog->setDirectory(path);
        const QStringList rows = Rows(*dialog);
        const auto known = [](const QString& row) {
            const QStringList cells = row.split('|');
            return !cells[2].isEmpty() && !cells[3].isEmpty();
        };
        if (rows.size() < entries || !std::all_of(rows.begin(), rows.end(), known)) return;
        timer.stop();
        look(*dialog);
        looked = true;
        dialog->reject();
    });
    timer.start(20);
    ui::QtPrompts prompts;
    const ui::FileRequest request{QStringLiteral("Open"), QString(),
                                  QStringLiteral("All Files (*.*)")};
    if (save)
        prompts.SaveFile(nullptr, request);
    else
        prompts.OpenFile(nullptr, request);
    QVERIFY(looked);
}

bool HasLatin(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

}  // namespace

void FileDialogTest::initTestCase() {
    // The dialogs keep their state in Qt's settings: here, in a folder of the
    // test's own.
    static TempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.Folder()));
}

void FileDialogTest::everyTextIsRussian_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void FileDialogTest::everyTextIsRussian() {
    QFETCH(bool, save);
    Listing listing;
    WithDialog(listing.dir, 3, save, [](QFileDialog& dialog) {
        QStringList latin;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible() && HasLatin(label->text())) latin << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            if (HasLatin(button->text())) latin << button->text();
            if (HasLatin(button->toolTip())) latin << button->toolTip();
        }
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types != nullptr);
        if (HasLatin(types->currentText())) latin << types->currentText();
        QCOMPARE(types->currentText(), QStringLiteral("Все файлы (*.*)"));
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        for (int column = 0; column < 4; ++column) {
            const QString title = tree->model()->headerData(column, Qt::Horizontal).toString();
            if (HasLatin(title)) latin << title;
        }
        QCOMPARE(latin, QStringList());

        const QStringList rows = Rows(dialog);
        QCOMPARE(rows.size(), 3);
        QVERIFY2(rows[0].startsWith(QStringLiteral("large.res|30") + QChar(0xA0) + "274 КБ|"),
                 qPrintable(rows[0]));
        QVERIFY2(rows[1].startsWith(QStringLiteral("small.res|1 КБ|")), qPrintable(rows[1]));
        QVERIFY2(rows[2].startsWith(QStringLiteral("подпапка||Папка|")), qPrintable(rows[2]));
        const QRegularExpression russianDate(
            QStringLiteral("\\|\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
        for (const QString& row : rows) {
            QVERIFY2(row.contains(russianDate), qPrintable(row));
            // A type the system names only in English is named by the extension.
            QString type = row.split('|')[2];
            type.remove(QRegularExpression(QStringLiteral("«.*»")));
            QVERIFY2(!HasLatin(type), qPrintable(row));
        }
    });
}

// Each column is as wide as what it shows, the names keep room, and the
// dialog holds them all without a horizontal scroll; the side bar shows its
// places ("Компьютер", the user's folder) whole.
// The dialog keeps its state from one use to the next (Qt keeps it in its
// settings): columns made narrow by a folder of short entries must widen for
// the next folder's.
void FileDialogTest::columnsAndPlacesShowWhole() {
    TempDir narrow;
    narrow.Write("a", "");
    WithDialog(narrow, 1, false, [](QFileDialog&) {});
    Listing listing;
    WithDialog(listing.dir, 3, false, [](QFileDialog& dialog) {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QHeaderView* header = tree->header();
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.decorationSize = tree->iconSize();
        int total = 0;
        for (int column = 0; column < 4; ++column) {
            int widest = header->sectionSizeHint(column);
            const QModelIndex root = tree->rootIndex();
            for (int row = 0; column > 0 && row < tree->model()->rowCount(root); ++row) {
                const QModelIndex cell = tree->model()->index(row, column, root);
                widest = std::max(widest, tree->itemDelegate()->sizeHint(option, cell).width());
            }
            QVERIFY2(header->sectionSize(column) >= widest,
                     qPrintable(QStringLiteral("column %1: %2 < %3")
                                    .arg(column)
                                    .arg(header->sectionSize(column))
                                    .arg(widest)));
            total += header->sectionSize(column);
        }
        QVERIFY(total <= tree->viewport()->width());
        auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
        QVERIFY(sidebar != nullptr);
        for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
            const QModelIndex place = sidebar->model()->index(row, 0);
            QStyleOptionViewItem item;
            item.initFrom(sidebar);
            item.decorationSize = sidebar->iconSize();
            QVERIFY2(sidebar->itemDelegate()->sizeHint(item, place).width() <=
                         sidebar->viewport()->width(),
                     qPrintable(place.data().toString()));
        }
    });
}

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
