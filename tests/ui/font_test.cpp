// "font.ini": the 60-byte record, its mapping to QFont, and the font carried
// from one start of the window to the next.
#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <limits>

#include "engine/message_box.h"
#include "ui/fixed_font.h"
#include "ui/font_record.h"
#include "ui/main_window.h"
#include "ui/report_view.h"
#include "ui/text_area.h"
#include "ui/ui_prompts.h"
#include "ui_fixture.h"

using ui::LogFontRecord;

// The record is tested from the bytes up: its layout first, then its conversion to and from QFont,
// then the window that loads and saves it as font.ini. Most window cases use the fixture's faked
// prompts; the realDialog pair opens Qt's font dialog and has a timer confirm it.
class FontTest : public QObject {
    Q_OBJECT
  private slots:
    void recordLayout();
    void recordToFont_data();
    void recordToFont();
    void fontOfTheFontCommandIsTheFontOfTheNextStart();
    void cancelledChoiceChangesNothing();
    void realDialogStartsAtTheShownFont_data();
    void realDialogStartsAtTheShownFont();
    void noOrShortFontFileKeepsTheDefaultFont();
    void fixedFontIsTheInstalledFamilyOrTheProjectsOwn_data();
    void fixedFontIsTheInstalledFamilyOrTheProjectsOwn();
};

// Fills fields with values whose bytes can be told apart, then checks them at fixed offsets, since
// the file has to keep this layout byte for byte.
void FontTest::recordLayout() {
    LogFontRecord record;
    record.height = -16;
    // Four different bytes make the order visible: the low byte 04 comes first in the file.
    record.width = 0x01020304;
    record.weight = 700;
    record.italic = 1;
    record.charSet = 204;
    record.pitchAndFamily = 0x31;
    std::memcpy(record.faceName, "\xD8\xF0\xE8\xF4\xF2", 5);  // "Шрифт"
    const std::string bytes = ui::EncodeLogFont(record);
    QCOMPARE(bytes.size(), size_t(60));
    // Height takes bytes 0 to 3 and width bytes 4 to 7, both little-endian; -16 in two's
    // complement is FFFFFFF0, stored as F0 FF FF FF.
    QCOMPARE(QByteArray::fromStdString(bytes.substr(0, 8)),
             QByteArray("\xF0\xFF\xFF\xFF\x04\x03\x02\x01", 8));
    // 700 is 0x2BC, stored as BC 02 00 00.
    QCOMPARE(QByteArray::fromStdString(bytes.substr(16, 4)), QByteArray("\xBC\x02\x00\x00", 4));
    QCOMPARE(bytes[20], '\x01');
    // 204 is 0xCC. The single-byte fields are read one at a time: italic at 20, character set at
    // 23, pitch and family at 27.
    QCOMPARE(bytes[23], '\xCC');
    QCOMPARE(bytes[27], '\x31');
    // The face name starts at 28 and fills the remaining 32 of the 60 bytes. The sixth byte
    // compared is the NUL after the five letters.
    QCOMPARE(QByteArray::fromStdString(bytes.substr(28, 6)),
             QByteArray("\xD8\xF0\xE8\xF4\xF2\0", 6));
    LogFontRecord back;
    // Decoding reads the first 60 bytes and ignores what follows, but one byte too few is refused.
    QVERIFY(ui::DecodeLogFont(bytes + "trailing bytes do not count", back));
    QCOMPARE(ui::EncodeLogFont(back), bytes);
    QVERIFY(!ui::DecodeLogFont(bytes.substr(0, 59), back));
}

// The columns made, pixels and qtWeight are the expected outcome; the last two are not looked at
// in rows where made is false.
void FontTest::recordToFont_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QByteArray>("face");
    QTest::addColumn<bool>("made");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("qtWeight");
    QTest::newRow("bold 20 px") << -20 << 700 << QByteArray("DejaVu Sans") << true << 20
                                << int(QFont::Bold);
    // A weight of 0 leaves the choice open and becomes the normal weight.
    QTest::newRow("normal, weight 0")
        << -12 << 0 << QByteArray("DejaVu Serif") << true << 12 << int(QFont::Normal);
    // A positive height gives as many pixels as the negative one of the same size: 18 becomes 18,
    // just as -12 becomes 12.
    QTest::newRow("cell height") << 18 << 400 << QByteArray("DejaVu Sans") << true << 18
                                 << int(QFont::Normal);
    QTest::newRow("cyrillic face")
        << -14 << 400 << QByteArray("\xD8\xF0\xE8\xF4\xF2") << true << 14 << int(QFont::Normal);
    QTest::newRow("undefined byte") << -14 << 400 << QByteArray("\x98") << false << 0 << 0;
    // 32 letters fill the whole field and leave no room for the closing NUL, so the name has no
    // end and the record is refused.
    QTest::newRow("no NUL in the field") << -14 << 400 << QByteArray(32, 'A') << false << 0 << 0;
    // Heights no font dialog writes: refused, INT_MIN (whose negation
    // overflows) among them.
    QTest::newRow("height INT_MIN")
        << std::numeric_limits<int>::min() << 400 << QByteArray("DejaVu Sans") << false << 0 << 0;
    QTest::newRow("height INT_MAX")
        << std::numeric_limits<int>::max() << 400 << QByteArray("DejaVu Sans") << false << 0 << 0;
    QTest::newRow("height -65536") << -65536 << 400 << QByteArray("DejaVu Sans") << false << 0 << 0;
    QTest::newRow("height 65536") << 65536 << 400 << QByteArray("DejaVu Sans") << false << 0 << 0;
    // Unlike a bad height, a weight out of range does not refuse the record: it is raised to 1,
    // the lowest weight expected here.
    QTest::newRow("weight INT_MIN")
        << -12 << std::numeric_limits<int>::min() << QByteArray("DejaVu Sans") << true << 12 << 1;
}

void FontTest::recordToFont() {
    QFETCH(int, height);
    QFETCH(int, weight);
    QFETCH(QByteArray, face);
    QFETCH(bool, made);
    QFETCH(int, pixels);
    QFETCH(int, qtWeight);
    LogFontRecord record;
    record.height = height;
    record.weight = weight;
    // The copy stops at the 32 bytes of the field. A shorter name relies on the zero bytes the new
    // record already holds for its end.
    std::memcpy(record.faceName, face.constData(), std::min<size_t>(face.size(), 32));
    QFont font;
    QCOMPARE(ui::FontFromRecord(record, font), made);
    if (!made) return;
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(int(font.weight()), qtWeight);
    // Only the Cyrillic row starts with this byte; its name must arrive as text and not as five
    // unrelated characters.
    if (face.startsWith('\xD8')) QCOMPARE(font.family(), QStringLiteral("Шрифт"));
    LogFontRecord back;
    QVERIFY(ui::RecordFromFont(font, back));
    // The way back writes the size of the font that was really found, as a negative height. A cell
    // height of 18 therefore does not return as 18.
    QCOMPARE(back.height, -QFontInfo(font).pixelSize());
    // Compared with the converted weight and not with the input: 0 comes back as the normal
    // weight, and the smallest int as 1.
    QCOMPARE(back.weight, qtWeight);
}

void FontTest::fontOfTheFontCommandIsTheFontOfTheNextStart() {
    UiFixture fx;
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(23);
    chosen.setItalic(true);
    chosen.setWeight(QFont::Bold);
    {
        // This frame is destroyed at the end of the block, so the next one starts after it is
        // gone, with the font file already written.
        auto frame = fx.MakeFrame();
        fx.prompts.fontAnswers.push_back(chosen);
        ChooseMenuItem(*frame, "actionFont");
    }
    const QByteArray file = fx.ReadFile(QStringLiteral("font.ini"));
    QCOMPARE(file.size(), 60);
    // 23 pixels are stored as -23, which is FFFFFFE9, low byte first.
    QCOMPARE(file.mid(0, 4), QByteArray("\xE9\xFF\xFF\xFF", 4));  // -23
    QCOMPARE(file[20], '\x01');
    // 12 letters and the NUL make the 13 bytes compared.
    QVERIFY(file.mid(28).startsWith(QByteArray("DejaVu Serif\0", 13)));

    auto next = fx.MakeFrame();
    const QFont shown = next->View()->TextControl()->font();
    QCOMPARE(shown.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(shown.pixelSize(), 23);
    QVERIFY(shown.italic());
    QCOMPARE(shown.weight(), QFont::Bold);
    // The font question was the only prompt of both windows, and it had its answer queued.
    QCOMPARE(fx.prompts.unanswered, 0);
}

void FontTest::cancelledChoiceChangesNothing() {
    UiFixture fx;
    // The file exists beforehand, so a cancelled choice that still saved a font would change its
    // bytes.
    fx.WriteFile(QStringLiteral("font.ini"), QByteArray(60, '\0'));
    auto frame = fx.MakeFrame();
    const QFont before = frame->View()->TextControl()->font();
    fx.prompts.fontAnswers.push_back(std::nullopt);
    ChooseMenuItem(*frame, "actionFont");
    QCOMPARE(frame->View()->TextControl()->font(), before);
    QCOMPARE(fx.ReadFile(QStringLiteral("font.ini")), QByteArray(60, '\0'));
}

// What the real font dialog showed when it opened.
struct DialogStart {
    QFont current;
    QString sampleText;
    // If no sample field is found, -1 stays below the 0 of the font height and the later
    // comparison fails instead of passing unnoticed.
    int sampleHeight = -1;
    int sampleFontHeight = 0;
};

// Accepts the next font dialog as it opened, noting what it showed.
static void AcceptFontDialogAsShown(QObject* owner, DialogStart& seen) {
    // The dialog runs its own event loop inside the menu command, so only something driven by
    // events can reach it. The timer has to be started before the command, and seen must live
    // until it has fired on the dialog.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        // The timer is inside its own signal here, so its deletion waits until control is back in
        // the event loop.
        timer->deleteLater();
        seen.current = dialog->currentFont();
        for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
            // The group with check boxes holds other settings; leaving it out makes the line edit
            // found below the sample.
            if (!group->isVisible() || !group->findChildren<QCheckBox*>().isEmpty()) continue;
            for (QLineEdit* sample : group->findChildren<QLineEdit*>()) {
                seen.sampleText = sample->text();
                seen.sampleHeight = sample->height();
                seen.sampleFontHeight = QFontMetrics(sample->font()).height();
            }
        }
        // Ends the dialog's loop, and the menu command that opened it goes on as if the user had
        // confirmed.
        dialog->accept();
    });
    timer->start(10);
}

// A record as another writer of font.ini makes it: fields that this program
// would fill otherwise (no character set, default quality, weight 0).
static QByteArray ForeignRecord(const char* face, int height) {
    LogFontRecord record;
    record.height = height;
    // A record made anew from the font would hold the normal weight here, so unchanged bytes show
    // that the file was not rewritten from the QFont.
    record.weight = 0;
    record.outPrecision = 7;
    // Copies the name without its NUL; the zero bytes of the new record end it. The name must be
    // shorter than 32 bytes.
    std::memcpy(record.faceName, face, std::strlen(face));
    return QByteArray::fromStdString(ui::EncodeLogFont(record));
}

void FontTest::realDialogStartsAtTheShownFont_data() {
    QTest::addColumn<QByteArray>("fontFile");  // empty: none
    QTest::newRow("DejaVu Sans Mono from font.ini") << ForeignRecord("DejaVu Sans Mono", -13);
    QTest::newRow("the default font") << QByteArray();
}

// Opened and confirmed without a change, the dialog changes nothing: it
// starts at the shown family and style (not at the first style listed), the
// text keeps its font, and font.ini keeps its bytes. Its sample shows.
void FontTest::realDialogStartsAtTheShownFont() {
    QFETCH(QByteArray, fontFile);
    UiFixture fx;
    if (!fontFile.isEmpty()) fx.WriteFile(QStringLiteral("font.ini"), fontFile);
    // These prompts open the real dialogs, so the window is built here by hand and not by the
    // fixture, whose frames use the fake ones.
    ui::QtPrompts prompts;
    ui::MainWindow frame(fx.doc, prompts, fx.recent);
    frame.show();
    const QFont before = frame.View()->TextControl()->font();
    // A QFont holds what was asked for, QFontInfo what was found. The dialog lists installed
    // families, so its choice is compared with the latter.
    const QFontInfo shown(before);
    DialogStart seen;
    // Set up first: the menu command below does not return before the dialog is closed.
    AcceptFontDialogAsShown(&frame, seen);
    ChooseMenuItem(frame, "actionFont");

    QCOMPARE(seen.current.family(), shown.family());
    QCOMPARE(seen.current.styleName(), shown.styleName());
    QVERIFY(!seen.current.italic());
    QCOMPARE(seen.sampleText, QStringLiteral("AaBbYyZz"));
    // A sample field lower than its font's line would cut the letters off; the message gives both
    // heights.
    QVERIFY2(
        seen.sampleHeight >= seen.sampleFontHeight,
        qPrintable(QStringLiteral("%1 < %2").arg(seen.sampleHeight).arg(seen.sampleFontHeight)));
    QCOMPARE(frame.View()->TextControl()->font(), before);
    QVERIFY(!QFontInfo(frame.View()->TextControl()->font()).italic());
    const QByteArray written = fx.ReadFile(QStringLiteral("font.ini"));
    if (!fontFile.isEmpty()) {
        // Confirming the same font must leave a record from another writer as it is, down to the
        // fields a QFont cannot carry.
        QCOMPARE(written, fontFile);
    } else {
        // No file before: the record of the font shown, which the next start shows.
        QCOMPARE(written.size(), 60);
        // Byte 20 is the italic flag: an upright font must not be saved as italic.
        QCOMPARE(written[20], '\0');
        auto next = fx.MakeFrame();
        QCOMPARE(QFontInfo(next->View()->TextControl()->font()).family(), shown.family());
        QCOMPARE(QFontInfo(next->View()->TextControl()->font()).pixelSize(), shown.pixelSize());
    }
}

void FontTest::noOrShortFontFileKeepsTheDefaultFont() {
    UiFixture fx;
    // A text area on its own gives the default to compare with, so the test names no family or
    // size itself.
    const QFont standard = ui::TextArea().font();
    {
        auto frame = fx.MakeFrame();
        QCOMPARE(frame->View()->TextControl()->font(), standard);
    }
    LogFontRecord record;
    // A height and family chosen to stand out: if the short file were used after all, the font
    // would differ from the default.
    record.height = -40;
    std::memcpy(record.faceName, "DejaVu Serif", 12);
    // 59 of the 60 bytes: everything but the last byte is there, and the record still must not be
    // used.
    fx.WriteFile(QStringLiteral("font.ini"),
                 QByteArray::fromStdString(ui::EncodeLogFont(record)).left(59));
    auto frame = fx.MakeFrame();
    QCOMPARE(frame->View()->TextControl()->font(), standard);
    // Neither the absent nor the short file may bring up a prompt; the window falls back silently.
    QVERIFY(fx.prompts.events.isEmpty());
}

// The tests see only fonts-dejavu-core (fonts.conf.in): "Courier New" is
// not there, whatever stand-in the font system would offer for it.
void FontTest::fixedFontIsTheInstalledFamilyOrTheProjectsOwn_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shownPoints");
    // An empty family with 0 points stands for no wish at all and gives 10 points; the other rows
    // keep the size they ask for.
    QTest::newRow("none asked") << QString() << 0 << "DejaVu Sans Mono" << 10;
    QTest::newRow("installed and fixed") << "DejaVu Sans Mono" << 14 << "DejaVu Sans Mono" << 14;
    QTest::newRow("not installed") << "Courier New" << 10 << "DejaVu Sans Mono" << 10;
    // Being installed is not enough: a family whose letters differ in width is replaced, and only
    // its 12 points are kept.
    QTest::newRow("installed, proportional") << "DejaVu Serif" << 12 << "DejaVu Sans Mono" << 12;
    // The generic name must be turned into a real family, since the test compares the name held by
    // the QFont itself.
    QTest::newRow("a generic name") << "monospace" << 9 << "DejaVu Sans Mono" << 9;
}

void FontTest::fixedFontIsTheInstalledFamilyOrTheProjectsOwn() {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, shown);
    QFETCH(int, shownPoints);
    const QFont font = ui::FixedPitchFont(family, points);
    QCOMPARE(font.family(), shown);  // asked for by name, not left to the machine's stand-ins
    const QFontInfo info(font);
    // The family really found must be the one asked for, and of fixed pitch; the name in the QFont
    // alone would not show a substitution.
    QCOMPARE(info.family(), shown);
    QVERIFY(info.fixedPitch());
    QCOMPARE(font.pointSize(), shownPoints);
}

QTEST_MAIN(FontTest)
#include "font_test.moc"
