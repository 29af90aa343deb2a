// The document, the run log's lines and the protocol file format.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/file_error_report.h"
#include "engine/protocol_format.h"
#include "engine/run_log.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "support/temp_dir.h"

using engine::CompareMode;
using engine::DecodeProtocol;
using engine::EncodeProtocol;
using engine::FileErrorText;
using engine::PATH_SIZE;
using engine::RunLog;
using engine::TaskDocument;
using engine::Text;
using platform::WaitResult;

namespace {

TEST(Document, DefaultsAndANewDocument) {
    TaskDocument doc;
    EXPECT_EQ(doc.programPath, Text("Файл не задан"));
    EXPECT_EQ(doc.settingsPath, Text("Папка не задана"));
    EXPECT_EQ(doc.task.testCount, 0);
    EXPECT_EQ(doc.task.timeLimitMs, 1000);
    EXPECT_EQ(doc.lastChoice, 1);
    EXPECT_EQ(doc.compareMode, CompareMode::RefuseEmptyLines);
    EXPECT_FALSE(doc.paramsReady || doc.canShowSettings || doc.canSelectTest);

    // A new document resets the work folder to the tester's folder but leaves the task alone: the
    // count of 3 set here is still there at the end.
    doc.task.testCount = 3;
    std::strcpy(doc.workFolder, "/elsewhere/");
    ASSERT_TRUE(doc.OnNewDocument());
    std::string folder = doc.testerFolder;
    EXPECT_EQ(folder.back(), '/');
    // TESTS_FOLDER is a string literal, joined to the "/" by the compiler.
    EXPECT_EQ(folder, TESTS_FOLDER "/");
    EXPECT_STREQ(doc.workFolder, doc.testerFolder);
    EXPECT_EQ(doc.task.testCount, 3);
}

TEST(Document, StripFileName) {
    struct {
        const char *in, *out;
    } cases[] = {
        {"/a/b/c.exe", "/a/b/"}, {"/c.exe", "/"}, {"abc", "a"}, {"", ""}, {"a/", "a/"}, {"/", "/"}};
    for (auto& c : cases) {
        // StripFileName cuts the text in place, so it needs a writable buffer and not the literal
        // from the table.
        char path[PATH_SIZE];
        std::strcpy(path, c.in);
        TaskDocument::StripFileName(path);
        EXPECT_STREQ(path, c.out) << c.in;
    }
}

TEST(RunLog, ColumnsAreMinimumWidths) {
    // The columns are 2, 11, 10 and 10 characters wide: the number, the wait result, the exit code
    // and a last figure. A wait result of Ended is written as 0, TimePassed as 258 and Failed as
    // 4294967295. An absent exit code is written as 259.
    EXPECT_EQ(RunLog::FormatLine(1, WaitResult::Ended, 0, 0),
              " 1          0         0         0\r\n");
    // Out of time and still running: the numbers the file has always had.
    EXPECT_EQ(RunLog::FormatLine(12, WaitResult::TimePassed, std::nullopt, 2),
              "12        258       259         2\r\n");
    // Values wider than their column are not cut. 100 takes three characters and shifts the rest
    // of the line, and the ten digits of 3221225477 fill their column, so no blank parts them from
    // the number before.
    EXPECT_EQ(RunLog::FormatLine(100, WaitResult::Failed, 3221225477u, 0),
              "100 42949672953221225477         0\r\n");
    TempDir dir;
    RunLog log;
    ASSERT_TRUE(log.Open(dir.Path("Logfile.txt")));
    log.WriteLine(1, WaitResult::Ended, 0, 0);
    EXPECT_EQ(dir.Read("Logfile.txt"),
              RunLog::FormatLine(1, WaitResult::Ended, 0, 0));  // flushed at once
    log.Close();
    ASSERT_TRUE(log.Open(dir.Path("Logfile.txt")));
    log.Close();
    EXPECT_EQ(dir.Read("Logfile.txt"), "");  // each run starts the file anew
}

TEST(ProtocolFormat, LengthPrefixes) {
    // Up to 254 the length is one byte. From 255 it is 0xFF and two bytes, low byte first: 255 is
    // FF, FF 00. From 65534 it is three 0xFF bytes and four more, because 0xFFFE in the two-byte
    // place marks the wide form and 0xFFFF leads on to the longer length. Literals holding zero
    // bytes are given with their size, or the string would end at the first zero.
    struct {
        size_t length;
        std::string prefix;
    } cases[] = {{0, std::string(1, '\0')},
                 {254, "\xfe"},
                 {255, std::string("\xff\xff\x00", 3)},
                 {65533, "\xff\xfd\xff"},
                 {65534, std::string("\xff\xff\xff\xfe\xff\x00\x00", 7)}};
    for (auto& c : cases) {
        std::string text(c.length, 'x');
        std::string bytes = EncodeProtocol(text);
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);
        std::string back;
        // Decoding stops after the announced length, so bytes that follow the text do no harm.
        EXPECT_EQ(DecodeProtocol(bytes + "trailing", back), platform::FileError::None);
        EXPECT_EQ(back, text);
    }
}

TEST(ProtocolFormat, ReadsTheWideFormAndRefusesBrokenFiles) {
    // 0xFF 0xFFFE marks 16-bit units: "Да" then a letter outside code page 1251.
    std::string wide("\xff\xfe\xff\x03\x14\x04\x30\x04\x00\x4e", 10);
    std::string text = "old";
    // The length byte after the marker counts 16-bit units, not bytes: 3 stands for the six bytes
    // that follow. The third unit has no place in the code page and becomes "?".
    EXPECT_EQ(DecodeProtocol(wide, text), platform::FileError::None);
    EXPECT_EQ(text, std::string(Text("Да")) + "?");

    // In order: no length at all, a length of 5 with three bytes behind it, a two-byte length cut
    // after one byte, and an eight-byte length of 0x80000000. The last gives Generic and not
    // EndOfFile: the size itself is refused, although its bytes are absent too.
    struct {
        std::string bytes;
        platform::FileError error;
    } broken[] = {{"", platform::FileError::EndOfFile},
                  {"\x05"
                   "abc",
                   platform::FileError::EndOfFile},
                  {"\xff\x01", platform::FileError::EndOfFile},
                  {std::string("\xff\xff\xff\xff\xff\xff\xff") +
                       std::string("\x00\x00\x00\x80\x00\x00\x00\x00", 8),
                   platform::FileError::Generic}};
    for (auto& b : broken) {
        // Filled beforehand to show that a failed decode leaves the caller's text untouched.
        text = "kept";
        EXPECT_EQ(DecodeProtocol(b.bytes, text), b.error);
        EXPECT_EQ(text, "kept");
    }
    // The eight-byte form is accepted for a small size too, although EncodeProtocol would write a
    // length of 2 in one byte.
    std::string small = std::string("\xff\xff\xff\xff\xff\xff\xff") +
                        std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) + "ok";
    EXPECT_EQ(DecodeProtocol(small, text), platform::FileError::None);
    EXPECT_EQ(text, "ok");
}

TEST(ProtocolFormat, TheDocumentStoresAndLoadsItsText) {
    TempDir dir;
    TaskDocument doc;
    doc.protocolText = "a\r\nb";
    EXPECT_EQ(doc.Store(dir.Path("p.res")), platform::FileError::None);
    // The line end is stored as it is, so the prefix counts four bytes. The expected literal is
    // split because "\x04a" would be read as one longer hex escape.
    EXPECT_EQ(dir.Read("p.res"),
              "\x04"
              "a\r\nb");
    TaskDocument other;
    EXPECT_EQ(other.Load(dir.Path("p.res")), platform::FileError::None);
    EXPECT_EQ(other.protocolText, "a\r\nb");
    EXPECT_EQ(other.Load(dir.Path("none.res")), platform::FileError::FileNotFound);
    EXPECT_EQ(FileErrorText(platform::FileError::FileNotFound, "none.res"),
              "none.res was not found.");
    // An empty name is worded as "an unnamed file" and does not leave a gap in the sentence.
    EXPECT_EQ(FileErrorText(platform::FileError::EndOfFile, ""),
              "Attempted to access an unnamed file past its end.");
}

}  // namespace
