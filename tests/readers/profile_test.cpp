/*
 * Checks reading and writing single keys in a settings file through functions that follow the
 * Windows profile calls. A read looks up section and key, strips the value, falls back to the
 * default text and cuts the result to the buffer size. A write replaces or adds one line, keeps
 * the other bytes, and refuses names or values that would change the file's structure. Most tests
 * share a settings path that is prepared by the fixture but has no file behind it until a test
 * makes one. Inode numbers show whether a file was replaced even when its bytes are equal.
 */
#include "platform/Profile.h"

#include "readers/FileFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

using fixtures::readBytes;
using fixtures::writeBytes;
using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

namespace {

// The settings file of a program whose folder path is longer than the read buffer, so that the default
// text (the file's own path) is seen cut.
class ProfileTest : public testing::Test {
protected:
    // Only the folder is made here, so each test starts without a settings file. The length check
    // guards the tests that expect the path to be cut at 49 characters; with a shorter path they
    // would pass without showing a cut.
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkdir("a-program-folder-with-a-long-name"));
        settings = folder.filePath("a-program-folder-with-a-long-name/Myini.ini");
        ASSERT_GT(settings.size(), 49);
    }

    QTemporaryDir folder;
    QString settings;
};

// What the settings reader gets: the key "load" of the empty-named section, the file's path as the
// default, a buffer of 50.
TEST_F(ProfileTest, ReadsTheSkinKeyAsTheSettingsReaderAsksForIt) {
    // Marks the rows that expect the default. The loop swaps it for the first 49 characters of the
    // path.
    const QString noSkin = QStringLiteral("<the default>");
    struct Case {
        const char* name;
        std::optional<QByteArray> file;
        QString text;  // noSkin: the default text, cut to 49 characters
    };
    // The empty name matches only a written header "[]", also with blanks inside, so a key above
    // the first header is not found. Names ignore case, and the first match wins even if it stands
    // in a later section of the same name. Blanks around the value go first, then one matching
    // pair of quotes. An empty value counts as found and does not bring the default.
    const Case cases[] = {
        {"value", "[]\r\nload=red\r\n", "red"},
        {"value longer than the buffer", "[]\r\nload=" + QByteArray(60, 'x') + "\r\n", QString(49, 'x')},
        {"value of 49 characters", "[]\r\nload=" + QByteArray(49, 'y') + "\r\n", QString(49, 'y')},
        {"empty value", "[]\r\nload=\r\n", ""},
        {"key missing", "[]\r\nother=red\r\n", noSkin},
        {"key only under a named section", "[skins]\r\nload=red\r\n", noSkin},
        {"key in the section after the empty one", "[]\r\n[skins]\r\nload=red\r\n", noSkin},
        {"key before any section", "load=red\r\n", noSkin},
        {"file missing", std::nullopt, noSkin},
        {"empty file", "", noSkin},
        {"lines ending in LF", "[]\nload=blue\n", "blue"},
        {"no line end at the end", "[]\r\nload=red", "red"},
        {"names in another case, blanks around", "[ ]\r\n  LOAD  =   red  \t\r\n", "red"},
        {"blanks inside the value stay", "[]\r\nload= red  blue \r\n", "red  blue"},
        {"quoted value", "[]\r\nload=\"L\"\r\n", "L"},
        {"single-quoted value", "[]\r\nload='Iron'\r\n", "Iron"},
        {"unmatched quote stays", "[]\r\nload=\"L\r\n", "\"L"},
        {"other sections and comments around",
         "; settings\r\n[a]\r\nload=blue\r\n[]\r\n;load=x\r\nload=Iron\r\n", "Iron"},
        {"first of two keys", "[]\r\nload=red\r\nload=blue\r\n", "red"},
        {"key in a repeated section", "[]\r\na=1\r\n[b]\r\n[]\r\nload=blue\r\n", "blue"},
        {"a line without '=' is no key", "[]\r\nload\r\nload=red\r\n", "red"},
        {"bytes that are not text", QByteArray("\0\xff\xfe[\x01]load=red\x80\n\x1a", 16), noSkin},
        {"a header needs its ']'", "[\r\nload=red\r\n", noSkin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before, so that a row without content really runs without a
        // file.
        QFile::remove(settings);
        if (c.file) {
            ASSERT_TRUE(writeBytes(settings, *c.file));
        }
        const QString expected = c.text == noSkin ? settings.left(49) : c.text;

        const auto read = GetPrivateProfileString("", "load", settings, 50, settings);

        EXPECT_EQ(read.text, expected);
        // The count is the length of the returned text, without the place kept for the terminating
        // NUL.
        EXPECT_EQ(read.count, expected.size());
    }
}

TEST_F(ProfileTest, CutsToTheBufferSize) {
    struct Case {
        QByteArray value;
        int bufferSize;
        QString text;
    };
    // One place of the buffer is kept for the NUL: size 3 leaves room for 2 characters, so "red"
    // becomes "re". Sizes of 1 and below give an empty text. For "a" and the emoji, size 3 would
    // leave one unit for a pair of two, so only "a" stays; size 4 holds all three units.
    const Case cases[] = {
        {"red", 4, "red"},
        {"red", 3, "re"},
        {"red", 1, ""},
        {"red", 0, ""},
        {"red", -5, ""},
        // A character outside the BMP is two UTF-16 units; half of it is not kept.
        {"a\xf0\x9f\x98\x80", 3, "a"},
        {"a\xf0\x9f\x98\x80", 4, QString::fromUtf8("a\xf0\x9f\x98\x80")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " in " + std::to_string(c.bufferSize));
        ASSERT_TRUE(writeBytes(settings, "[]\r\nload=" + c.value + "\r\n"));
        const auto read = GetPrivateProfileString("", "load", "default", c.bufferSize, settings);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.count, c.text.size());
    }
}

TEST_F(ProfileTest, FindsNonAsciiNamesWithoutRegardToCase) {
    // The names are written in lower or mixed case and looked up in capitals, so the comparison
    // must fold accented and Cyrillic letters, not just ASCII ones.
    ASSERT_TRUE(WritePrivateProfileString(QString::fromUtf8("Músik"), QString::fromUtf8("ключ"),
                                          QString::fromUtf8("日本"), settings));
    const auto read =
        GetPrivateProfileString(QString::fromUtf8("MÚSIK"), QString::fromUtf8("КЛЮЧ"), "", 50, settings);
    EXPECT_EQ(read.text, QString::fromUtf8("日本"));
}

TEST_F(ProfileTest, WritingChangesOnlyTheOneLine) {
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
        QString section;
        QByteArray after;
    };
    // A replaced line keeps its bytes up to the "=", and everything behind it, blanks and line end
    // included, is written anew with CR LF. A new key goes after the last line of its section that
    // is not blank, so the empty line before "[b]" stays between the sections. If the last line
    // has no line end, one is added first; otherwise the new text would run into it.
    const Case cases[] = {
        {"file created", std::nullopt, "", "[]\r\nload=red\r\n"},
        {"empty file", "", "", "[]\r\nload=red\r\n"},
        {"value replaced", "[]\r\nload=blue\r\n", "", "[]\r\nload=red\r\n"},
        {"key keeps its spelling", "[]\r\n  LOAD = blue\r\n", "", "[]\r\n  LOAD =red\r\n"},
        {"everything else kept byte for byte", "; top\n[a]\nx=1\n\n[]\r\nload=blue\r\n\r\n[b]\ny=2", "",
         "; top\n[a]\nx=1\n\n[]\r\nload=red\r\n\r\n[b]\ny=2"},
        {"LF line rewritten with CR LF", "[]\nload=blue\nx=1\n", "", "[]\nload=red\r\nx=1\n"},
        {"key added at the end of its section", "[]\r\nother=1\r\n\r\n[b]\r\ny=2\r\n", "",
         "[]\r\nother=1\r\nload=red\r\n\r\n[b]\r\ny=2\r\n"},
        {"key added to a section without line end", "[]\r\nother=1", "", "[]\r\nother=1\r\nload=red\r\n"},
        {"key added under a bare header", "[]", "", "[]\r\nload=red\r\n"},
        {"section added at the end", "[b]\r\ny=2\r\n", "", "[b]\r\ny=2\r\n[]\r\nload=red\r\n"},
        {"section added after a last line without line end", "[b]\r\ny=2", "",
         "[b]\r\ny=2\r\n[]\r\nload=red\r\n"},
        {"named section beside the empty one", "[]\r\nload=blue\r\n", "skins",
         "[]\r\nload=blue\r\n[skins]\r\nload=red\r\n"},
        {"key found in a repeated section", "[]\r\na=1\r\n[x]\r\n[]\r\nload=blue\r\n", "",
         "[]\r\na=1\r\n[x]\r\n[]\r\nload=red\r\n"},
        {"a key before any section is not the empty section's", "load=blue\r\n", "",
         "load=blue\r\n[]\r\nload=red\r\n"},
        {"bytes that are not text kept", QByteArray("\0\xff junk\n\x01", 9), "",
         QByteArray("\0\xff junk\n\x01\r\n[]\r\nload=red\r\n", 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settings);
        if (c.before) {
            ASSERT_TRUE(writeBytes(settings, *c.before));
        }

        EXPECT_TRUE(WritePrivateProfileString(c.section, "load", "red", settings));

        EXPECT_EQ(readBytes(settings), c.after);
        // Reads through the same section name, which shows that the new line is found where the
        // reader looks and not just present in the file.
        EXPECT_EQ(GetPrivateProfileString(c.section, "load", "", 50, settings).text, "red");
    }
}

TEST_F(ProfileTest, AWrittenValueReadsBack) {
    struct Case {
        QString value;
        QString read;
    };
    // Writing stores the value unchanged; it is the reading that strips. So " L " loses its blanks
    // and a quoted value its quotes. The line is split at its first "=", and a ";" inside a value
    // starts no comment, which keeps "a=b;c" whole.
    const Case cases[] = {
        {"default", "default"}, {"Iron", "Iron"},   {"", ""},
        {" L ", "L"},           {"\"red\"", "red"}, {"a=b;c", "a=b;c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        ASSERT_TRUE(WritePrivateProfileString("", "load", c.value, settings));
        const auto read = GetPrivateProfileString("", "load", "none", 50, settings);
        EXPECT_EQ(read.text, c.read);
        EXPECT_EQ(read.count, c.read.size());
    }
}

TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldBreakTheFile) {
    const QByteArray before = "[]\r\nload=red\r\n";
    struct Case {
        QString section, key, value;
    };
    // A line break would let a value or name add lines of its own, as in the first row, which
    // would add a second header and key. A key with "=" would be split too early when read, "[x]"
    // would read as a header, and a blank key could not be looked up.
    const Case cases[] = {
        {"", "load", "blue\r\n[]\r\nload=red"},
        {"", "load", "blue\nx"},
        {"", "a=b", "1"},
        {"", "", "1"},
        {"", "  ", "1"},
        {"", "[x]", "1"},
        {"a\nb", "load", "1"},
        {"", "lo\rad", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.section + "|" + c.key + "|" + c.value).toStdString());
        ASSERT_TRUE(writeBytes(settings, before));
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, settings));
        EXPECT_EQ(readBytes(settings), before);
    }
}

TEST_F(ProfileTest, ReadingNeverCreatesOrChangesTheFile) {
    GetPrivateProfileString("", "load", settings, 50, settings);
    EXPECT_FALSE(QFileInfo::exists(settings));

    const QByteArray before = "[]\nload=red";
    ASSERT_TRUE(writeBytes(settings, before));
    // A rewrite through a new file would leave equal bytes but another inode, so both are
    // compared.
    const ino_t inode = fixtures::inodeOf(settings);
    GetPrivateProfileString("", "load", settings, 50, settings);
    EXPECT_EQ(readBytes(settings), before);
    EXPECT_EQ(fixtures::inodeOf(settings), inode);
}

TEST_F(ProfileTest, AnUnchangedValueWritesNothing) {
    ASSERT_TRUE(writeBytes(settings, "[]\nload=red"));
    const ino_t inode = fixtures::inodeOf(settings);
    // "LOAD" finds the stored "load", and since the value is equal the call reports success
    // without touching the file. Even the missing line end is not added.
    EXPECT_TRUE(WritePrivateProfileString("", "LOAD", "red", settings));
    EXPECT_EQ(fixtures::inodeOf(settings), inode);
    EXPECT_EQ(readBytes(settings), "[]\nload=red");
}

TEST_F(ProfileTest, AFolderInPlaceOfTheFileReadsAsMissingAndIsNotWritten) {
    // Makes a folder at the settings path itself, so the path exists but has no content to read.
    ASSERT_TRUE(QDir().mkpath(settings));
    EXPECT_EQ(GetPrivateProfileString("", "load", "default", 50, settings).text, "default");
    EXPECT_FALSE(WritePrivateProfileString("", "load", "red", settings));
    EXPECT_TRUE(QFileInfo(settings).isDir());
}

TEST_F(ProfileTest, WriteFailsWhereTheFileCannotBeWritten) {
    // The tests run as root, where permission bits do not stop a write: a folder that is a regular file
    // and the immutable flag stand in for a read-only folder and a read-only file.
    const QString plain = folder.filePath("plain");
    ASSERT_TRUE(writeBytes(plain, "x"));
    EXPECT_FALSE(WritePrivateProfileString("", "load", "red", plain + "/Myini.ini"));
    EXPECT_EQ(readBytes(plain), "x");

    ASSERT_TRUE(writeBytes(settings, "[]\r\nload=blue\r\n"));
    fixtures::ImmutableFlag readOnly(settings);
    // Skipping ends the test here; the check with the regular file in place of a folder has
    // already run.
    if (!readOnly.set()) GTEST_SKIP() << "no immutable flag here";
    EXPECT_FALSE(WritePrivateProfileString("", "load", "red", settings));
    EXPECT_EQ(GetPrivateProfileString("", "load", "", 50, settings).text, "blue");
}

// The lookup works on the content alone and returns no value for a missing or empty key, which
// leaves the default text to the caller.
TEST(ProfileValue, LooksUpWithoutAFile) {
    EXPECT_EQ(platform::profileValue("[]\r\nload=red\r\n", "", "load"), "red");
    EXPECT_EQ(platform::profileValue("[]\r\nload=red\r\n", "", "skin"), std::nullopt);
    EXPECT_EQ(platform::profileValue("[]\r\nload=red\r\n", "", ""), std::nullopt);
}

}  // namespace
