// SPDX-License-Identifier: MIT
// My Table cut into chunks of one table that fit RFC_READ_TABLE's 512 characters, and the selection
// lines each chunk sends. My Table comes from stored field lines, as after a restart.

#include "tests/explorer/explorer_fixture.h"

using explorertest::Explorer;

namespace
{

// Cuts a field list into chunks and checks where the cuts fall and which selection lines go with
// each chunk. Stored writes fields and lines into the settings in their saved form, the explorer
// is opened on them without a log on, and ReadLIMytable then builds the chunks. Chunks,
// TotalBuffer and ChunkOptions are looked at only after that call.
struct Field {
    const char* name;
    int length;
};

// The first and last field of each chunk.
using Ranges = QList<QPair<int, int>>;

Ranges Chunks(fqtable& w)
{
    Ranges ranges;
    // gChunks is counted from 1, and so are the field numbers inside it.
    for (int k = 1; k <= w.gChunkCount; ++k)
        ranges.append({w.gChunks[k].firstField, w.gChunks[k].lastField});
    return ranges;
}

std::function<void(Settings&)> Stored(const QList<Field>& fields, const QStringList& options = {})
{
    // The lists are captured by copy because the returned function runs later, when the arguments
    // of Stored may be gone.
    return [=](Settings& s) {
        s.SFI = int16_t(fields.size());
        // Stored lines count from 1. The field A-F1 with length 4 in first place becomes "C004
        // A-F1 Text 1".
        for (int i = 0; i < fields.size(); ++i)
            s.ssField[i + 1] = QStringLiteral("C%1 %2 Text %3")
                                   .arg(fields[i].length, 3, 10, QLatin1Char('0'))
                                   .arg(QString::fromLatin1(fields[i].name))
                                   .arg(i + 1);
        s.SOP = int16_t(options.size());
        for (int j = 0; j < options.size(); ++j)
            s.ssOption[j + 1] = options[j];
    };
}

} // namespace

TEST(ExplorerChunks, RunsOfOneTableSplitWhereTheLineIsTooWide)
{
    struct Case {
        const char* name;
        QList<Field> fields;
        Ranges chunks;
    };
    // A line's width is the field lengths plus one separator between neighbours: 255 + 1 + 256 is
    // 512 and fits. A run that is too wide is cut before its middle field number, halves going to
    // the even number, and the parts are tested again. Fields 1 to 4 have the middle 2.5, so the
    // cut is before 2; fields 2 to 4 are still 602 wide and are cut before 3. Fields 2 to 5 have
    // the middle 3.5 and are cut before 4.
    const Case cases[] = {
        {"empty", {}, {}},
        {"runs are not merged", {{"A-F1", 4}, {"A-F2", 4}, {"B-F1", 4}, {"A-F3", 4}}, {{1, 2}, {3, 3}, {4, 4}}},
        {"602 characters", {{"A-F1", 200}, {"A-F2", 200}, {"A-F3", 200}}, {{1, 1}, {2, 3}}},
        {"halves to even", {{"A-F1", 200}, {"A-F2", 200}, {"A-F3", 200}, {"A-F4", 200}}, {{1, 1}, {2, 2}, {3, 4}}},
        {"behind another table",
         {{"B-F1", 4}, {"A-F1", 200}, {"A-F2", 200}, {"A-F3", 200}, {"A-F4", 200}},
         {{1, 1}, {2, 3}, {4, 5}}},
        {"exactly 512", {{"A-F1", 255}, {"A-F2", 256}}, {{1, 2}}},
        {"the separator makes 513", {{"A-F1", 256}, {"A-F2", 256}}, {{1, 1}, {2, 2}}},
        {"one field wider than a line stays whole", {{"A-F1", 600}, {"A-F2", 8}}, {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Explorer x(false, Stored(c.fields));
        fqtable& w = x.w();
        EXPECT_EQ(w.ReadLIMytable(), !c.fields.isEmpty());
        EXPECT_EQ(Chunks(w), c.chunks);
        // A chunk may exceed the limit only when it is a single field, which cannot be divided
        // further.
        for (int k = 1; k <= w.gChunkCount; ++k)
            EXPECT_TRUE(w.TotalBuffer(int16_t(k)) <= 512 || w.gChunks[k].firstField == w.gChunks[k].lastField);
    }
}

TEST(ExplorerChunks, EachChunkSendsOnlyTheLinesOfItsTable)
{
    Explorer x(false, Stored({{"A-F1", 4}, {"B-F1", 4}, {"A-F3", 4}},
                             {"A-F1 EQ 1 AND", "B-F1 EQ 2 AND", "A-F3 EQ 3 ", "C-F9 EQ 4 "}));
    fqtable& w = x.w();
    ASSERT_TRUE(w.ReadLIMytable());
    ASSERT_EQ(w.gChunkCount, 3);
    // The ranges the lines span; the lines sent are those of the chunk's own table.
    EXPECT_EQ(w.gChunks[1].firstOption, 1);
    EXPECT_EQ(w.gChunks[1].lastOption, 3);
    EXPECT_EQ(w.gChunks[2].firstOption, 2);
    EXPECT_EQ(w.gChunks[2].lastOption, 2);
    EXPECT_EQ(w.ChunkOptions(1), (QStringList{"A-F1 EQ 1 AND", "A-F3 EQ 3 "}));
    // The line ended in AND, but no further line of table B follows, so the AND is taken off.
    EXPECT_EQ(w.ChunkOptions(2), (QStringList{"B-F1 EQ 2"}));
    // Lines that belong to a table of My Table turn 0xFF0000. The fourth names table C, which has
    // no field here, and stays 0.
    const QList<ui::OleColor> colours = {0xFF0000, 0xFF0000, 0xFF0000, 0};
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(w.ListView3.ListItems(j).ForeColor(), colours[j - 1]) << j;
}
