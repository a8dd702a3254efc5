// SPDX-License-Identifier: MIT
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/runtime_error.h"
#include "tests/fixtures/disk_limit.h"
#include "tests/fixtures/golden.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace rt;
using testsupport::ReadBytes;
using testsupport::TempFolder;

TEST(Cp1252, EveryDefinedByteRoundTrips)
{
    const QList<int> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (undefined.contains(b))
            continue;
        const QByteArray one(1, char(b));
        const QString text = FromCp1252(one);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(ToCp1252(text), one) << "byte " << b;
    }
    EXPECT_EQ(FromCp1252(QByteArray("\x80\x9f\xe7\xe3")), QStringLiteral("€Ÿçã"));
    EXPECT_EQ(ToCp1252(QStringLiteral("ção")), QByteArray("\xe7\xe3o"));
    EXPECT_EQ(ToCp1252(QStringLiteral("日")), QByteArray("?"));
}

TEST(Cp1252, TheBytesFrom80To9FAreTheirWindowsCharacters)
{
    // Windows-1252 as published; the five undefined bytes stand for the C1 control of the same number.
    const char16_t expected[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int b = 0x80; b <= 0x9F; ++b) {
        const QString text = FromCp1252(QByteArray(1, char(b)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), expected[b - 0x80]) << "byte " << std::hex << b;
        EXPECT_EQ(ToCp1252(QString(QChar(expected[b - 0x80]))), QByteArray(1, char(b))) << "byte " << std::hex << b;
    }
}

TEST(AnsiFile, WritesCrLfAndReadsAnyLineEnd)
{
    TempFolder tmp;
    const QString path = tmp.File(QStringLiteral("a.txt"));
    WriteAnsiLines(path, {QStringLiteral("Ação"), QString(), QStringLiteral(" x ")});
    EXPECT_EQ(ReadBytes(path), QByteArray("A\xe7\xe3o\r\n\r\n x \r\n"));
    EXPECT_EQ(ReadAnsiLines(path), (QStringList{QStringLiteral("Ação"), QString(), QStringLiteral(" x ")}));

    AppendAnsiLines(path, {QStringLiteral("end")});
    EXPECT_EQ(ReadAnsiLines(path).last(), QStringLiteral("end"));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("one\ntwo\r\nthree");
    f.close();
    EXPECT_EQ(ReadAnsiLines(path),
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
}

TEST(AnsiFile, ReplaceIsAtomicAndFailuresRaise)
{
    TempFolder tmp;
    const QString path = tmp.File(QStringLiteral("b.txt"));
    WriteAnsiLines(path, {QStringLiteral("old")});
    {
        AnsiWriter w(path, AnsiWriter::Replace);
        w.WriteLine(QStringLiteral("new"));
        // dropped without Close: the old content stays
    }
    EXPECT_EQ(ReadAnsiLines(path), QStringList{QStringLiteral("old")});

    try {
        ReadAnsiLines(tmp.File(QStringLiteral("missing.txt")));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kFileNotFound);
    }
    try {
        WriteAnsiLines(tmp.File(QStringLiteral("no/such/folder/x.txt")), {});
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kPathNotFound);
    }
}

// A full disk is an error, whether the text still sat in the buffer or not: a replaced file keeps its old
// content, an appended one stops where the disk filled.
TEST(AnsiFile, AFullDiskRaisesInsteadOfCuttingTheFileShort)
{
    for (const bool append : {false, true}) {
        TempFolder tmp;
        const QString path = tmp.File(QStringLiteral("full.txt"));
        WriteAnsiLines(path, {QStringLiteral("old")});
        const QString line(300, QLatin1Char('x'));
        try {
            const testsupport::DiskLimit full(4096);
            AnsiWriter w(path, append ? AnsiWriter::Append : AnsiWriter::Replace);
            for (int i = 0; i < 40; ++i)
                w.WriteLine(line);
            w.Close();
            FAIL() << append;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kDiskFull) << append;
        }
        if (!append) {
            EXPECT_EQ(ReadAnsiLines(path), QStringList{QStringLiteral("old")});
        }
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("full.txt")}) << append;
    }
}

// A file a spreadsheet saved is UTF-8 when it says so by its mark, or when its bytes can only be UTF-8;
// Windows-1252 text, even one that happens to hold bytes of UTF-8's lead range, is not.
TEST(AnsiFile, TellsUtf8FromWindows1252)
{
    const struct {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"\xEF\xBB\xBF" "plain", true},   // the mark alone decides
        {"Amplia\xC3\xA7\xC3\xA3o", true}, // "Ampliação" in UTF-8
        {"Amplia\xE7\xE3o", false},        // and in Windows-1252
        {"plain ASCII", false},            // either: read as the code page
        {"\xC3", false},                   // a lead byte cut off at the end
        {"\xC0\xAF", false},               // an overlong form
        {"\xED\xA0\x80", false},           // a surrogate
        {"\xF0\x9F\x98\x80", true},        // beyond 16 bits
        {"caf\xE9 \xC3\xA9", false},       // mixed: not valid UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8Text(QByteArrayView(c.bytes)), c.utf8) << c.bytes;
}

// Only a regular file is read, and never beyond the limit: what is not one is refused before any byte.
TEST(AnsiFile, ReadsOnlyRegularFilesWithinTheLimit)
{
    TempFolder tmp;
    const QString file = tmp.File(QStringLiteral("t.csv"));
    WriteAnsiLines(file, {QStringLiteral("abc")});
    EXPECT_EQ(ReadRegularFile(file), QByteArray("abc\r\n"));
    const QString link = tmp.File(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(ReadRegularFile(link), QByteArray("abc\r\n")) << "a link to a regular file is followed";
    const struct {
        const char* name;
        QString path;
        qint64 limit;
        int number;
    } refused[] = {
        {"folder", tmp.path(), kMaxUserFileBytes, kPathFileAccess},
        {"device", QStringLiteral("/dev/zero"), kMaxUserFileBytes, kPathFileAccess},
        {"above the limit", file, 4, kPathFileAccess},
        {"missing", tmp.File(QStringLiteral("none.csv")), kMaxUserFileBytes, kFileNotFound},
    };
    for (const auto& c : refused) {
        try {
            ReadRegularFile(c.path, c.limit);
            ADD_FAILURE() << c.name;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << c.name;
            EXPECT_TRUE(e.description().contains(c.path)) << c.name << ": " << e.description().toStdString();
        }
    }
}
