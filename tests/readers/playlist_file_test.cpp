/*
 * Checks the queue's file format from both sides: saving writes each path in quotes with CR LF,
 * and parsing accepts a looser syntax of quoted and unquoted fields separated by commas or line
 * ends. The parser is tested on bytes alone, the load on real files, and round trips join the two.
 * A load returns the fields together with a failure flag, so an empty file and an unreadable one
 * can be told apart.
 */
#include "playlist/PlaylistFile.h"

#include "readers/FileFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::readBytes;
using fixtures::writeBytes;

namespace {

TEST(PlaylistFile, WritesQuotedPathsWithCrLf) {
    struct Case {
        const char* name;
        QStringList paths;
        QByteArray content;
    };
    // Quotes inside a path are not escaped, so such a path does not survive a round trip: by the
    // parsing rules below, the field would end at the quote before "hi" and read back as "say "
    // with its blank.
    const Case cases[] = {
        {"empty queue", {}, ""},
        {"one entry", {"/m/a.mp3"}, "\"/m/a.mp3\"\r\n"},
        {"empty entry", {""}, "\"\"\r\n"},
        {"comma and blanks inside", {" a, b .mp3", "c"}, "\" a, b .mp3\"\r\n\"c\"\r\n"},
        {"quote written as it is", {"say \"hi\".mp3"}, "\"say \"hi\".mp3\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("mylist.lis");
        ASSERT_TRUE(savePlaylistFile(c.paths, path));
        EXPECT_EQ(readBytes(path), c.content);
    }
}

TEST(PlaylistFile, WritesEveryEntry) {
    QStringList paths;
    for (int i = 0; i < 150; ++i) paths.append(QStringLiteral("/m/%1.mp3").arg(i));
    QTemporaryDir folder;
    const QString path = folder.filePath("mylist.lis");
    ASSERT_TRUE(savePlaylistFile(paths, path));

    // The count catches lost or doubled line ends, and the two ends of the content catch a wrong
    // order; the load then compares all entries in between.
    const QByteArray content = readBytes(path);
    EXPECT_EQ(content.count("\r\n"), 150);
    EXPECT_TRUE(content.startsWith("\"/m/0.mp3\"\r\n\"/m/1.mp3\"\r\n"));
    EXPECT_TRUE(content.endsWith("\"/m/148.mp3\"\r\n\"/m/149.mp3\"\r\n"));
    EXPECT_EQ(loadPlaylistFile(path).fields, paths);
}

TEST(PlaylistFile, ReadsTheFieldSyntax) {
    struct Case {
        const char* name;
        QByteArray content;
        QStringList fields;
    };
    // A comma or a line end closes a field, and a further field starts only if bytes are left. So
    // "a," gives one field, while "a," followed by CR LF and "b" gives three, the middle one
    // empty. CR LF counts as one line end, LF CR as two. Inside quotes commas and line ends are
    // plain text, and after the closing quote everything up to the next comma or line end is
    // dropped. Only a quote at the start of a field, after skipped blanks, opens a quoted one.
    const Case cases[] = {
        {"no content", "", {}},
        {"as written", "\"/m/a.mp3\"\r\n\"/m/b.mp3\"\r\n", {"/m/a.mp3", "/m/b.mp3"}},
        {"last field without line end", "\"/m/a.mp3\"\r\n\"/m/b.mp3\"", {"/m/a.mp3", "/m/b.mp3"}},
        {"comma and blanks inside quotes", "\"/m/a, b  c.mp3\"\r\n", {"/m/a, b  c.mp3"}},
        {"unquoted fields split at commas", "one,two\r\n", {"one", "two"}},
        {"blanks before a field skipped", "   \"a\",   b\r\n", {"a", "b"}},
        {"blanks after an unquoted field dropped", "a  ,b \r\n", {"a", "b"}},
        {"text after the closing quote dropped", "\"a\" junk\"x\",\"b\"tail\r\n\"c\"", {"a", "b", "c"}},
        {"blank line between entries", "\"a\"\r\n\r\n\"b\"\r\n", {"a", "", "b"}},
        {"blank line at the start", "\r\n\"a\"\r\n", {"", "a"}},
        {"a line of blanks", "  \r\n", {""}},
        {"nothing between commas", "a,,b", {"a", "", "b"}},
        {"comma before a line end", "a,\r\nb", {"a", "", "b"}},
        {"comma at the very end", "a,", {"a"}},
        {"line end at the very end gives nothing more", "a\r\n", {"a"}},
        {"empty quoted field", "\"\"\r\n", {""}},
        {"LF alone ends a line", "a\nb\n", {"a", "b"}},
        {"CR alone ends a line", "a\rb\r", {"a", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"quotes span line ends", "\"a\r\nb\"\r\nc", {"a\r\nb", "c"}},
        {"unclosed quote runs to the end", "\"a\r\nb,c\r\n", {"a\r\nb,c"}},
        {"unclosed quote at the end", "\"a", {"a"}},
        {"lone quote at the end", "a,\"", {"a", ""}},
        {"quote inside an unquoted field stays", "a\"b\r\n", {"a\"b"}},
        {"tabs are no blanks", "\ta\t\r\n", {"\ta\t"}},
        {"NUL bytes kept", QByteArray("a\0b\r\n", 5), {QString::fromUtf8("a\0b", 3)}},
        {"non-ASCII", "\"/m/\xc3\xa9t\xc3\xa9.mp3\"\r\n", {QString::fromUtf8("/m/été.mp3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playlistFileFields(c.content), c.fields);
    }
}

TEST(PlaylistFile, RoundTripsTheQueue) {
    // Without their quotes the comma would split the second path and the leading blanks of the
    // last one would be skipped. The empty entry must keep its place in the queue.
    const QStringList paths = {QString::fromUtf8("/home/jörg/Müsik/日本の歌.mp3"), "/m/a, b.mp3", "",
                               "  blanks  .mp3"};
    QTemporaryDir folder;
    const QString path = folder.filePath("mylist.lis");
    ASSERT_TRUE(savePlaylistFile(paths, path));
    const PlaylistFileRead read = loadPlaylistFile(path);
    EXPECT_FALSE(read.failed);
    EXPECT_EQ(read.fields, paths);
}

TEST(PlaylistFile, LoadTellsAFileThatCannotBeRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(writeBytes(folder.filePath("empty.lis"), ""));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.lis"));
    struct Case {
        QString path;
        bool failed;
    };
    const Case cases[] = {
        {folder.filePath("empty.lis"), false},
        {folder.filePath("missing.lis"), true},
        {folder.filePath("folder.lis"), true},
        {QStringLiteral("/proc/self/mem"), true},  // opens, then the first read fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const PlaylistFileRead read = loadPlaylistFile(c.path);
        EXPECT_EQ(read.failed, c.failed);
        // A failed load must not hand over partial fields.
        EXPECT_TRUE(read.fields.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("missing.lis")));
}

TEST(PlaylistFile, AFailedSaveKeepsThePreviousContent) {
    QTemporaryDir folder;
    const QString path = folder.filePath("mylist.lis");
    ASSERT_TRUE(savePlaylistFile({"kept.mp3"}, path));

    // Here the flag is on the file itself, which on Linux can then be neither written nor replaced
    // by a rename, so the save fails whichever way it stores the content.
    fixtures::ImmutableFlag readOnly(path);
    if (!readOnly.set()) GTEST_SKIP() << "no immutable flag here";
    EXPECT_FALSE(savePlaylistFile({"other.mp3"}, path));
    EXPECT_EQ(readBytes(path), "\"kept.mp3\"\r\n");
}

}  // namespace
