/*
 * Checks how the first MPEG audio frame header in 4096 bytes of data is found and decoded into a
 * bitrate, a layer name and the texts to show. Small builders make headers, filler and tags. Their
 * bytes go straight to readFrameHeader, or through a file to readFrameHeaderFile, which first
 * skips an ID3v2 tag. Both look up the bitrate in one shared table, whose filling from row texts
 * is tested on its own. The last test does the same with encoded files.
 */
#include "mp3info/FrameHeader.h"

#include "readers/FileFixtures.h"
#include "support/TestMp3.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::writeBytes;

namespace {

// Indexed by column, then by bitrate index. The column is the header's ID bit times 4 plus the
// layer code: MPEG-1 Layer III has ID 1 and code 1, thus column 5, whose row 9 holds 128. The
// table is filled before the first test runs and only read after that.
const BitrateTableCells table = fillBitrateTable(bitrateRowTexts());

// The four bytes of an MPEG audio frame header: 12 sync bits, ID, layer, protection (off), bitrate
// index, sampling-frequency index, padding, private bit, mode.
QByteArray frameHeader(int version, int layer, int bitrateIndex, int sampleRateIndex) {
    // Layer codes run backwards: 3 is Layer I, 2 is Layer II and 1 is Layer III. Version 1, layer
    // 1, bitrate index 9 and sample-rate index 0 give F0 | 08 | 02 | 01 = FB and 9 << 4 = 90, thus
    // FF FB 90 64, the header of the worked example.
    const char bytes[] = {char(0xFF), char(0xF0 | version << 3 | layer << 1 | 1),
                          char(bitrateIndex << 4 | sampleRateIndex << 2), char(0x64)};
    return QByteArray(bytes, sizeof bytes);
}

// 4096 bytes of filler that holds no sync, with `bytes` placed at `offset` (0 is the file's first byte).
QByteArray dataWith(const QByteArray& bytes, qsizetype offset = 0, qsizetype size = FrameHeaderDataSize) {
    // 0x55 is 01010101, so no two one bits stand side by side, not even across a half-byte
    // boundary.
    QByteArray data(size, char(0x55));
    data.replace(offset, bytes.size(), bytes);
    return data.left(size);
}

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

const char* workedExample = "ID: MPEG-1\nLayer: Layer III\nBitrate:  128000\nSample rate:  44100";

TEST(BitrateTable, FillsTheStandardTablesFromTheRowTexts) {
    // Rows 1 to 14 of ISO/IEC 11172-3 and 13818-3, in columns 7, 6, 5, 3, 2, 1.
    const int standard[14][6] = {
        {32, 32, 32, 32, 8, 8},         {64, 48, 40, 48, 16, 16},       {96, 56, 48, 56, 24, 24},
        {128, 64, 56, 64, 32, 32},      {160, 80, 64, 80, 40, 40},      {192, 96, 80, 96, 48, 48},
        {224, 112, 96, 112, 56, 56},    {256, 128, 112, 128, 64, 64},   {288, 160, 128, 144, 80, 80},
        {320, 192, 160, 160, 96, 96},   {352, 224, 192, 176, 112, 112}, {384, 256, 224, 192, 128, 128},
        {416, 320, 256, 224, 144, 144}, {448, 384, 320, 256, 160, 160},
    };
    // The six columns of standard are packed; this gives the table column for each. Columns 0 and
    // 4, which belong to layer code 0, are not among them and must hold zero, as must rows 0 and
    // 15 of each column.
    const int columns[6] = {7, 6, 5, 3, 2, 1};
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 16; ++row) {
            int expected = 0;
            for (int i = 0; i < 6; ++i)
                if (columns[i] == column && row >= 1 && row <= 14) expected = standard[row - 1][i];
            EXPECT_EQ(table[column][row], expected) << "column " << column << " row " << row;
        }
    }
}

TEST(BitrateTable, CellsThatNoTextReachesHoldZero) {
    // Each text fills one row, from row 1 on, and its numbers go to columns 7, 6, 5, 3, 2 and 1 in
    // turn. The second text breaks off: 064 reaches column 7, 04 reaches column 6 as 4, and column
    // 5 gets nothing.
    const BitrateTableCells partial = fillBitrateTable({"032,032,032,032,008,008,", "064,04"});
    EXPECT_EQ(partial[7][1], 32);
    EXPECT_EQ(partial[7][2], 64);
    EXPECT_EQ(partial[6][2], 4);
    EXPECT_EQ(partial[5][2], 0);
    EXPECT_EQ(partial[1][14], 0);
}

TEST(ShiftThoseBits, DropsTheFirstAndLastFourBits) {
    using Bytes = std::array<std::uint8_t, 2>;
    struct Case {
        QByteArray dIN;
        std::optional<Bytes> result;
    };
    // FB 90 64 without its first and last half byte is B9 06. Bytes after the third do not count,
    // so FB 90 64 12 gives the same. Two bytes are read as FB 90 90, giving B9 09, and fewer than
    // two give no result.
    const Case cases[] = {
        {hex("FB9064"), Bytes{0xB9, 0x06}},
        {hex("0FFFB9"), Bytes{0xFF, 0xFB}},
        {hex("FB906412"), Bytes{0xB9, 0x06}},
        {hex("FB90"), Bytes{0xB9, 0x09}},  // two bytes: b3 is b2
        {hex("FB"), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dIN.toHex().toStdString());
        EXPECT_EQ(shift_those_bits(c.dIN), c.result);
    }
}

struct Expected {
    QString info;
    QString LayerName;
    double BitrateKbps;
    QString Text4;
};

void expectDecoded(const Mp3Data& result, const Expected& expected) {
    // Ends this helper at once if nothing was decoded, since the lines below dereference the
    // value. The calling test goes on.
    ASSERT_TRUE(result.decoded.has_value());
    EXPECT_EQ(result.lblInfo, expected.info);
    EXPECT_EQ(result.decoded->actual_bitrate, static_cast<std::int32_t>(expected.BitrateKbps * 1000));
    EXPECT_EQ(result.decoded->LayerName, expected.LayerName);
    EXPECT_EQ(result.decoded->BitrateKbps, expected.BitrateKbps);
    EXPECT_EQ(result.decoded->Text4, expected.Text4);
}

TEST(FrameHeader, DecodesTheFirstHeaderFound) {
    // An ID3v2.4 tag of one title frame, 10 + 16 bytes.
    static const char tag[] = "ID3\x04\x00\x00\x00\x00\x00\x10TIT2\0\0\0\x06\0\0\x03Title";
    const QByteArray id3(tag, sizeof tag - 1);
    struct Case {
        const char* name;
        QByteArray data;
        Expected expected;
    };
    const Case cases[] = {
        {"worked example", dataWith(hex("FFFB9064")), {workedExample, "MPEG-III", 128, " 44100"}},
        {"48000",
         dataWith(hex("FFFB9464")),
         {"ID: MPEG-1\nLayer: Layer III\nBitrate:  128000\nSample rate:  48000", "MPEG-III", 128, " 48000"}},
        {"32000",
         dataWith(hex("FFFB9864")),
         {"ID: MPEG-1\nLayer: Layer III\nBitrate:  128000\nSample rate:  32000", "MPEG-III", 128, " 32000"}},
        {"MPEG-2 Layer III",
         dataWith(hex("FFF380C4")),
         {"ID: MPEG-2\nLayer: Layer III\nBitrate:  64000\nSample rate:  22050", "MPEG-III", 64, " 22050"}},
        {"MPEG-1 Layer I",
         dataWith(frameHeader(1, 3, 14, 0)),
         {"ID: MPEG-1\nLayer: Layer I\nBitrate:  448000\nSample rate:  44100", "MPEG-I", 448, " 44100"}},
        {"MPEG-1 Layer II",
         dataWith(frameHeader(1, 2, 13, 1)),
         {"ID: MPEG-1\nLayer: Layer II\nBitrate:  320000\nSample rate:  48000", "MPEG-II", 320, " 48000"}},
        {"MPEG-2 Layer I",
         dataWith(frameHeader(0, 3, 9, 1)),
         {"ID: MPEG-2\nLayer: Layer I\nBitrate:  144000\nSample rate:  24000", "MPEG-I", 144, " 24000"}},
        {"MPEG-2 Layer II",
         dataWith(frameHeader(0, 2, 5, 2)),
         {"ID: MPEG-2\nLayer: Layer II\nBitrate:  40000\nSample rate:  16000", "MPEG-II", 40, " 16000"}},
        {"MPEG-2 Layer III, highest index",
         dataWith(frameHeader(0, 1, 14, 0)),
         {"ID: MPEG-2\nLayer: Layer III\nBitrate:  160000\nSample rate:  22050", "MPEG-III", 160, " 22050"}},
        {"sync at a half-byte boundary",
         dataWith(hex("0FFFB906")),
         {workedExample, "MPEG-III", 128, " 44100"}},
        {"half-byte sync after junk",
         dataWith(hex("123F FFB9 06")),
         {workedExample, "MPEG-III", 128, " 44100"}},
        {"byte sync wins over a later one",
         dataWith(hex("FFFFFB9064")),
         {"ID: MPEG-1\nLayer: Layer I\nBitrate:  0\nSample rate:  32000", "MPEG-I", 0, " 32000"}},
        {"layer code 0",
         dataWith(hex("FFF99064")),
         {"ID: MPEG-1\nLayer: \nBitrate:  0\nSample rate:  44100", "MPEG-1", 0, " 44100"}},
        {"layer code 0, MPEG-2",
         dataWith(frameHeader(0, 0, 8, 0)),
         {"ID: MPEG-2\nLayer: \nBitrate:  0\nSample rate:  22050", "MPEG-2", 0, " 22050"}},
        {"free-format bitrate index 0",
         dataWith(frameHeader(1, 1, 0, 0)),
         {"ID: MPEG-1\nLayer: Layer III\nBitrate:  0\nSample rate:  44100", "MPEG-III", 0, " 44100"}},
        {"forbidden bitrate index 15",
         dataWith(frameHeader(1, 1, 15, 0)),
         {"ID: MPEG-1\nLayer: Layer III\nBitrate:  0\nSample rate:  44100", "MPEG-III", 0, " 44100"}},
        {"reserved sample-rate index",
         dataWith(hex("FFFB9C64")),
         {"ID: MPEG-1\nLayer: Layer III\nBitrate:  128000\nSample rate:  0", "MPEG-III", 128, " 0"}},
        {"reserved sample-rate index, MPEG-2",
         dataWith(frameHeader(0, 1, 8, 3)),
         {"ID: MPEG-2\nLayer: Layer III\nBitrate:  64000\nSample rate:  0", "MPEG-III", 64, " 0"}},
        {"junk before the sync",
         dataWith(hex("FFE39064") + hex("00FF7F80") + frameHeader(1, 1, 9, 0), 100),
         {workedExample, "MPEG-III", 128, " 44100"}},
        {"ID3v2 tag before the sync",
         dataWith(id3 + frameHeader(1, 1, 9, 0)),
         {workedExample, "MPEG-III", 128, " 44100"}},
        {"sync pattern inside an ID3v2 tag is taken",
         dataWith(id3.left(16) + hex("FFF380C4") + id3.mid(16) + frameHeader(1, 1, 9, 0)),
         {"ID: MPEG-2\nLayer: Layer III\nBitrate:  64000\nSample rate:  22050", "MPEG-III", 64, " 22050"}},
        {"header in bytes 4093 to 4096",
         dataWith(hex("FFFB9064"), 4092),
         {workedExample, "MPEG-III", 128, " 44100"}},
        {"header's fourth byte beyond the data",
         dataWith(hex("FFFB90"), 4093),
         {workedExample, "MPEG-III", 128, " 44100"}},
        {"half-byte sync in bytes 4093 to 4096",
         dataWith(hex("0FFFB906"), 4092),
         {workedExample, "MPEG-III", 128, " 44100"}},
        {"only the first 4096 bytes count",
         dataWith(hex("FFFB9064"), 0, 5000),
         {workedExample, "MPEG-III", 128, " 44100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes go in directly, so no tag is skipped here and a sync pattern inside one is
        // taken. Searching behind the tag is left to readFrameHeaderFile.
        expectDecoded(readFrameHeader(c.data, table), c.expected);
    }
}

TEST(FrameHeader, FailsWithoutAHeaderItCanForm) {
    struct Case {
        const char* name;
        QByteArray data;
    };
    // A byte sync needs three bytes, such as FF FB 90, and a half-byte sync four, such as 0F FF B9
    // 06, so a sync too near the end of the 4096 bytes forms no header. Data shorter than 4096
    // bytes fails even with a good header at its start, as the case of 4095 bytes shows.
    const Case cases[] = {
        {"no sync", QByteArray(4096, '\0')},
        {"twelfth sync bit 0", dataWith(hex("FFE39064"))},
        {"MPEG-2.5 (11 sync bits)", dataWith(hex("FFE39064") + hex("FFE29064"), 10)},
        {"byte sync in the last two bytes", dataWith(hex("FFFB"), 4094)},
        {"half-byte sync in bytes 4094 and 4095", dataWith(hex("0FFF"), 4093)},
        {"half-byte sync in bytes 4095 and 4096", dataWith(hex("0FFF"), 4094)},
        {"sync only after the first 4096 bytes", dataWith(hex("FFFB9064"), 4096, 5000)},
        {"4095 bytes", dataWith(hex("FFFB9064"), 0, 4095)},
        {"no data", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mp3Data result = readFrameHeader(c.data, table);
        EXPECT_FALSE(result.decoded.has_value());
        EXPECT_TRUE(result.lblInfo.isEmpty());
    }
}

TEST(FrameHeader, ReadsTheFileOnlyForItsFirstBytes) {
    QTemporaryDir folder;
    const QString song = folder.filePath(QString::fromUtf8("Müsik.mp3"));
    const QString shortSong = folder.filePath("short.mp3");
    const QByteArray content = dataWith(hex("FFFB9064"), 0, 100000);
    ASSERT_TRUE(writeBytes(song, content));
    ASSERT_TRUE(writeBytes(shortSong, dataWith(hex("FFFB9064"), 0, 4095)));

    for (const QString& failing : {shortSong, folder.filePath("missing.mp3"), folder.path()}) {
        SCOPED_TRACE(failing.toStdString());
        const Mp3Data result = readFrameHeaderFile(failing, table);
        EXPECT_FALSE(result.decoded.has_value());
        EXPECT_TRUE(result.lblInfo.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("missing.mp3")));

    // Taken before the read: the same inode and the same bytes afterwards show that the song was
    // neither replaced nor rewritten.
    const ino_t inode = fixtures::inodeOf(song);
    expectDecoded(readFrameHeaderFile(song, table), {workedExample, "MPEG-III", 128, " 44100"});
    EXPECT_EQ(fixtures::readBytes(song), content);
    EXPECT_EQ(fixtures::inodeOf(song), inode);
}

// A tag header: "ID3", version 3.0, flags, and the body size as four synchsafe bytes.
QByteArray id3Header(qint64 bodySize, bool footer = false) {
    QByteArray header("ID3\x03\x00", 5);
    // Bit 0x10 announces a footer, ten more bytes behind the body that the size does not count.
    header.append(char(footer ? 0x10 : 0x00));
    // Seven bits to a byte, highest first, so that the top bit stays clear: 9000 is 70 * 128 + 40
    // and becomes 00 00 46 28.
    for (int shift = 21; shift >= 0; shift -= 7) header.append(char((bodySize >> shift) & 0x7F));
    return header;
}

TEST(FrameHeader, SearchesAfterAnId3v2Tag) {
    QTemporaryDir folder;
    // The body holds a false sync, as a cover picture often does.
    const QByteArray body = dataWith(hex("FFF3C000"), 100, 9000);
    // The false sync in the body would decode as MPEG-2, so the worked example can only come from
    // a search that begins after the tag. With a footer that start lies ten bytes further on. The
    // 4096 bytes must remain behind the tag, however long the whole file is. A size byte of 80 has
    // its top bit set, which a synchsafe number cannot have.
    struct Case {
        const char* name;
        QByteArray content;
        std::optional<QString> lblInfo;  // nullopt: nothing decoded
    } cases[] = {
        {"tag", id3Header(body.size()) + body + dataWith(hex("FFFB9064")), workedExample},
        {"tag and footer",
         id3Header(body.size(), true) + body + QByteArray(10, 'F') + dataWith(hex("FFFB9064")),
         workedExample},
        {"less than 4096 bytes after the tag",
         id3Header(body.size()) + body + dataWith(hex("FFFB9064"), 0, 4095), std::nullopt},
        // Not synchsafe: not a tag, so the data is searched from its first byte as before.
        {"no tag", QByteArray("ID3\x03\x00\x00\x80\x00\x00\x00", 10) + dataWith(hex("FFFB9064"), 20),
         workedExample},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(c.name);
        ASSERT_TRUE(writeBytes(path, c.content));
        const Mp3Data result = readFrameHeaderFile(path, table);
        EXPECT_EQ(result.decoded.has_value(), c.lblInfo.has_value());
        if (c.lblInfo) EXPECT_EQ(result.lblInfo, *c.lblInfo);
    }
}

TEST(FrameHeader, ReadsEncodedFilesWithAndWithoutALargePicture) {
    testsupport::TestMp3Folder files;
    // The picture of 200000 bytes makes the tag far longer than the 4096 bytes searched, so the
    // frame header behind it is found only if the tag is skipped.
    struct Case {
        const char* name;
        testsupport::Tone tone;
        QString layer;
        double kbps;
        QString sampleRate;
    } cases[] = {
        {"plain.mp3", {.seconds = 1}, "MPEG-III", 128, " 44100"},
        {"cover.mp3", {.seconds = 1, .id3PictureBytes = 200000}, "MPEG-III", 128, " 44100"},
        {"mpeg2.mp3",
         {.seconds = 1, .sampleRate = 22050, .kbps = 64, .id3PictureBytes = 5000},
         "MPEG-III",
         64,
         " 22050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files.tone(c.name, c.tone);
        ASSERT_FALSE(path.isEmpty());
        const Mp3Data result = readFrameHeaderFile(path, table);
        ASSERT_TRUE(result.decoded.has_value());
        EXPECT_EQ(result.decoded->LayerName, c.layer);
        EXPECT_EQ(result.decoded->BitrateKbps, c.kbps);
        EXPECT_EQ(result.decoded->Text4, c.sampleRate);
    }
}

}  // namespace
