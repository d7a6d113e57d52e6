/*
 * Checks how a list of items is saved, parsed and loaded, using real files in throwaway folders.
 * Saving ends each item with CR LF and changes nothing inside it; parsing ends an item at a CR,
 * with or without an LF behind it. Loading gives an empty list when nothing can be read, so its
 * result does not tell a missing file from an empty one. The failing saves must leave the earlier
 * files as they were.
 */
#include "playlist/ListFile.h"

#include "readers/FileFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::readBytes;
using fixtures::writeBytes;

namespace {

TEST(ListFile, WritesEveryItemWithCrLf) {
    struct Case {
        QStringList items;
        QByteArray content;
    };
    // No items give an empty file and one empty item gives a bare CR LF, so the two stay distinct
    // on disk.
    const Case cases[] = {
        {{}, ""},
        {{""}, "\r\n"},
        {{"/music/a.mp3", "", "b.mp3"}, "/music/a.mp3\r\n\r\nb.mp3\r\n"},
        {{"a\nb"}, "a\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.join('|').toStdString());
        QTemporaryDir folder;
        const QString path = folder.filePath("load1.lst");
        ASSERT_TRUE(saveListFile(c.items, path));
        EXPECT_EQ(readBytes(path), c.content);
    }
}

TEST(ListFile, ReadsOneItemPerLine) {
    struct Case {
        QByteArray content;
        QStringList items;
    };
    // An LF belongs to the line end only right after a CR; elsewhere it is part of the item. In
    // "a", CR, CR, LF the first CR ends "a" and the second, with its LF, ends an empty item. The
    // last item needs no line end.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\n", {"a"}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r\n", {"a", ""}},
        {"a\nb\n", {"a\nb\n"}},
        {"a\n\r\nb", {"a\n", "b"}},
        {"\n", {"\n"}},
        {"a\r\n\n", {"a", "\n"}},
        {" a \t\r\n", {" a \t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        EXPECT_EQ(listFileItems(c.content), c.items);
    }
}

TEST(ListFile, AFileThatGivesNothingGivesNoItem) {
    QTemporaryDir folder;
    ASSERT_TRUE(writeBytes(folder.filePath("empty.lst"), ""));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.lst"));
    // The last path is one that opens on Linux but whose first read fails, which covers an error
    // after a successful open.
    for (const QString& path : {folder.filePath("missing.lst"), folder.filePath("empty.lst"),
                                folder.filePath("folder.lst"), QStringLiteral("/proc/self/mem")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(loadListFile(path), QStringList{});
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("missing.lst")));
}

TEST(ListFile, RoundTripsNamesAsTheirBytes) {
    const QStringList items = {QString::fromUtf8("/home/jörg/Müsik/日本の歌.mp3"),
                               QString::fromUtf8("Ünïcödé.mp3"), "", "with, comma \"and\" quotes.mp3",
                               "ends in blank "};
    QTemporaryDir folder;
    const QString path = folder.filePath("load1.lst");
    ASSERT_TRUE(saveListFile(items, path));
    EXPECT_TRUE(readBytes(path).startsWith(
        "/home/j\xc3\xb6rg/M\xc3\xbcsik/\xe6\x97\xa5\xe6\x9c\xac\xe3\x81\xae\xe6\xad\x8c.mp3\r\n"));
    EXPECT_EQ(loadListFile(path), items);
}

TEST(ListFile, AFailedSaveKeepsThePreviousContent) {
    QTemporaryDir folder;
    const QString path = folder.filePath("load1.lst");
    ASSERT_TRUE(saveListFile({"kept.mp3"}, path));

    // As root, permission bits would not stop the write; the immutable flag does.
    fixtures::ImmutableFlag readOnly(folder.path());
    if (!readOnly.set()) GTEST_SKIP() << "no immutable flag here";
    // The flag sits on the folder, which blocks adding, renaming and removing entries but not
    // writing into load1.lst itself. A save that truncated the file in place would succeed here
    // and lose the item.
    EXPECT_FALSE(saveListFile({}, path));
    EXPECT_EQ(loadListFile(path), QStringList{"kept.mp3"});
    EXPECT_EQ(fixtures::folderEntries(folder.path()), QStringList{"load1.lst"});
}

TEST(ListFile, SaveFailsInAFolderThatIsAFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(writeBytes(folder.filePath("plain"), "x"));
    EXPECT_FALSE(saveListFile({"a"}, folder.filePath("plain/load1.lst")));
    EXPECT_EQ(readBytes(folder.filePath("plain")), "x");
}

}  // namespace
