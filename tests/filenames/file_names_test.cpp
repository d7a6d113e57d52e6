// File names keep their bytes through the program's strings, UTF-8 or not.
#include "platform/FileNames.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::decodeFileName;
using platform::encodeFileName;

// One table row. The test decodes bytes and expects text, then encodes text and expects bytes, so
// two faults that cancel out in a round trip still show.
struct NameCase {
    const char* what;
    QByteArray bytes;
    QString text;  // what the program holds
};

class FileNames : public testing::TestWithParam<NameCase> {};

TEST_P(FileNames, DecodeToTheTextAndEncodeBackToTheSameBytes) {
    const NameCase& c = GetParam();
    EXPECT_EQ(decodeFileName(c.bytes), c.text);
    EXPECT_EQ(encodeFileName(c.text), c.bytes);
}

// 0xE9 would start a three-byte sequence, but '.' cannot continue it, so the byte is held as
// 0xDC00 + 0xE9 = 0xDCE9. The array has no terminating zero, hence the explicit length of 8 where
// the string is built.
const char16_t latin1[] = {u'c', u'a', u'f', 0xDCE9, u'.', u'm', u'p', u'3'};

// ED B2 80 read as a character would be U+DC80, which encodes back to the single byte 80. It must
// therefore become three units, one for each byte.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNames,
    testing::Values(NameCase{"ascii", "/music/a b.mp3", "/music/a b.mp3"},
                    NameCase{"utf8", "/m\xc3\xbcsik/\xe6\x97\xa5\xf0\x9f\x92\x80.mp3",
                             QString::fromUtf8("/müsik/日💀.mp3")},
                    NameCase{"latin1", "caf\xe9.mp3", QString(reinterpret_cast<const QChar*>(latin1), 8)},
                    NameCase{"a lone continuation byte", "\x80", QString(QChar(0xDC80))},
                    NameCase{"a sequence cut short", "a\xe6\x97",
                             QString("a") + QChar(0xDCE6) + QChar(0xDC97)},
                    NameCase{"an overlong slash", "\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
                    NameCase{"an encoded surrogate", "\xed\xb2\x80",
                             QString(QChar(0xDCED)) + QChar(0xDCB2) + QChar(0xDC80)},
                    NameCase{"beyond U+10FFFF", "\xf4\x90\x80\x80",
                             QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)},
                    NameCase{"valid around invalid", "\xc3\xa9\xff\xc3\xa9",
                             QString::fromUtf8("é") + QChar(0xDCFF) + QString::fromUtf8("é")}),
    [](const testing::TestParamInfo<NameCase>& info) {
        // GoogleTest takes only letters, digits and underscores here: "beyond U+10FFFF" becomes
        // "beyond_U_10FFFF".
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(FileNamesAnyBytes, EveryByteAfterEveryByteComesBack) {
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            // The fixed third byte can complete a sequence, as in E2 82 A9, or be left over.
            // Setting the placeholders by index keeps the length at 3 even for a zero byte.
            QByteArray bytes("..\xa9");
            bytes[0] = static_cast<char>(first);
            bytes[1] = static_cast<char>(second);
            ASSERT_EQ(encodeFileName(decodeFileName(bytes)), bytes) << first << ' ' << second;
        }
}

TEST(FileNamesAnyBytes, ValidUtf8DecodesAsQtDecodesIt) {
    const QByteArray bytes = "/home/j\xc3\xb6rg/\xe9\x9f\xb3\xe6\xa5\xbd \xf0\x9f\x8e\xb5.mp3";
    EXPECT_EQ(decodeFileName(bytes), QFile::decodeName(bytes));
    // Both encoders get the same text, so a difference can only come from the encoding.
    EXPECT_EQ(encodeFileName(QFile::decodeName(bytes)), QFile::encodeName(QFile::decodeName(bytes)));
}

}  // namespace
