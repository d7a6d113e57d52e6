/*
 * Checks the drive, folder and file list controls, and the path helpers beside them, against a
 * real file system. Most tests run in a temporary folder that is also the process's current
 * folder, build a small tree there and read the rows back. setPath and setDrive return false and
 * keep the old value when the new one cannot be used. For the folder and drive lists, the Change
 * signal is watched to tell the user's actions from the program's.
 */
#include "platform/DriveDirFile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

QStringList filesOf(const FileListBox& files) {
    QStringList names;
    for (int i = 0; i < files.ListCount(); ++i) names << files.List(i);
    return names;
}

// Rows from 0 up are the sub-folders; the ancestors have negative indexes and are left out here.
QStringList subFoldersOf(const DirListBox& folders) {
    QStringList paths;
    for (int i = 0; i < folders.ListCount(); ++i) paths << folders.List(i);
    return paths;
}

// A temporary folder that is the process's current folder while the test runs.
class InTemporaryFolder : public testing::Test {
protected:
    // The member initialisers have run by now, so previous already holds the folder to go back to.
    InTemporaryFolder() { QDir::setCurrent(root.path()); }
    // Runs before the members are destroyed, so the process has left the temporary folder when
    // root deletes it.
    ~InTemporaryFolder() override { QDir::setCurrent(previous); }

    QString at(const QString& name) const { return root.filePath(name); }
    void makeFolder(const QString& name) { ASSERT_TRUE(QDir(root.path()).mkpath(name)); }

    QString previous = QDir::currentPath();
    QTemporaryDir root;
    // Controls made in a test body are destroyed before the fixture, and so take themselves off
    // this parent before it could delete them.
    QWidget parent;
};

}  // namespace

TEST(JoinPath, PutsExactlyOneSeparatorBetweenFolderAndName) {
    // The root already ends in the separator and must not gain a second one.
    EXPECT_EQ(joinPath("/", "a.mp3"), "/a.mp3");
    EXPECT_EQ(joinPath("/music", "a.mp3"), "/music/a.mp3");
    EXPECT_EQ(joinPath("/music/", "a.mp3"), "/music/a.mp3");
}

TEST(Drives, RootComesFirstAndEveryDriveIsAFolder) {
    const QStringList drives = mountedDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), "/");
    EXPECT_EQ(drives.count("/"), 1);
    // The root leads whatever the order; the rest must be sorted by plain character codes, as
    // QString's < compares.
    QStringList others = drives.mid(1);
    QStringList sorted = others;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(others, sorted);
    for (const QString& drive : drives) EXPECT_TRUE(QFileInfo(drive).isDir()) << drive.toStdString();
}

TEST_F(InTemporaryFolder, TheDriveListShowsTheCurrentFolderDriveAndChangesOnlyForTheUser) {
    DriveListBox drives(&parent);
    EXPECT_EQ(drives.Drive(), driveOf(root.path()));
    QSignalSpy changes(&drives, &DriveListBox::Change);
    ASSERT_TRUE(drives.setDrive("/"));
    // A folder that is not a mounted drive is refused and the selection stays on "/".
    EXPECT_FALSE(drives.setDrive(at("not-a-drive")));
    EXPECT_EQ(drives.Drive(), "/");
    EXPECT_EQ(changes.count(), 0);
    if (drives.count() < 2) GTEST_SKIP() << "only one file system is mounted";
    // The selection is on "/", the first row, so index 1 is a real change and must be signalled
    // once.
    drives.setCurrentIndex(1);  // as a pick in the drop-down does
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(InTemporaryFolder, ADriveIsEnteredAtTheCurrentFolderWhenThatLiesOnIt) {
    const QString drive = driveOf(root.path());
    EXPECT_EQ(currentFolderOn(drive), QDir::cleanPath(root.path()));
    // A drive that does not hold the current folder is entered at its own top.
    for (const QString& other : mountedDrives()) {
        if (other == drive) continue;
        EXPECT_EQ(currentFolderOn(other), other);
    }
}

// The decoys each miss on one point: a leading dot, another extension, an extension that is not
// last, a trailing blank, no dot at all.
TEST_F(InTemporaryFolder, TheFileListHoldsMatchingPlainFilesSortedByNameWithoutRegardToCase) {
    for (const char* name :
         {"b.mp3", "C.MP3", "a.Mp3", ".hidden.mp3", "notes.txt", "x.mp3.bak", "y.mp3 ", "mp3"})
        touch(at(name));
    makeFolder("folder.mp3");
    makeFolder("sub");
    touch(at("sub/inner.mp3"));
    // The link to a file counts as a file; the one whose target does not exist must be left out.
    ASSERT_TRUE(QFile::link(at("b.mp3"), at("link.mp3")));
    ASSERT_TRUE(QFile::link(at("gone"), at("dead.mp3")));
    // A pipe has a matching name but is no plain file, so the list must skip it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe.mp3")).constData(), 0600), 0);

    FileListBox files(&parent, "*.mp3");
    EXPECT_EQ(files.Path(), QDir::cleanPath(root.path()));
    EXPECT_EQ(filesOf(files), (QStringList{"a.Mp3", "b.mp3", "C.MP3", "link.mp3"}));
}

TEST_F(InTemporaryFolder, TheFileListKeepsItsFolderWhenTheNewOneCannotBeListed) {
    touch(at("a.mp3"));
    makeFolder("empty");
    FileListBox files(&parent, "*.mp3");
    EXPECT_FALSE(files.setPath(at("missing")));
    // The path exists but is a file, which cannot be listed as a folder.
    EXPECT_FALSE(files.setPath(at("a.mp3")));
    EXPECT_EQ(files.Path(), QDir::cleanPath(root.path()));
    EXPECT_EQ(filesOf(files), QStringList{"a.mp3"});
    // A trailing slash is accepted on the way in and gone from the path that is reported.
    ASSERT_TRUE(files.setPath(at("empty") + "/"));
    EXPECT_EQ(files.Path(), QDir::cleanPath(at("empty")));
    EXPECT_EQ(files.ListCount(), 0);
}

TEST_F(InTemporaryFolder, TheFolderListShowsTheAncestorsAndTheVisibleSubFolders) {
    makeFolder("music/rock/b");
    makeFolder("music/rock/A");
    makeFolder("music/rock/c/deeper");
    makeFolder("music/rock/.hidden");
    touch(at("music/rock/file.mp3"));
    DirListBox folders(&parent);
    ASSERT_TRUE(folders.setPath(at("music/rock")));

    const QString rock = QDir::cleanPath(at("music/rock"));
    EXPECT_EQ(folders.Path(), rock);
    EXPECT_EQ(subFoldersOf(folders), (QStringList{rock + "/A", rock + "/b", rock + "/c"}));
    // Negative indexes climb from the open folder: -1 is the folder itself, -2 its parent, and so
    // on to the root.
    EXPECT_EQ(folders.List(-1), rock);
    EXPECT_EQ(folders.List(-2), QDir::cleanPath(at("music")));
    QStringList ancestors;
    // Past the root List gives an empty string, which ends the climb. Prepending turns the order
    // round, so the root comes first.
    for (int i = -1; !folders.List(i).isEmpty(); --i) ancestors.prepend(folders.List(i));
    EXPECT_EQ(ancestors.first(), "/");
    EXPECT_EQ(ancestors.last(), rock);
    // One row for the root and one for each name: "/tmp/x/music/rock" has four slashes and so five
    // rows.
    EXPECT_EQ(ancestors.size(), rock.count('/') + 1);
    EXPECT_EQ(folders.List(3), "");

    ASSERT_TRUE(folders.setPath("/"));
    EXPECT_EQ(folders.List(-1), "/");
    EXPECT_EQ(folders.List(-2), "");
    // Joining a name to "/" must not double the slash.
    for (const QString& folder : subFoldersOf(folders)) {
        EXPECT_TRUE(folder.startsWith('/')) << folder.toStdString();
        EXPECT_FALSE(folder.startsWith("//")) << folder.toStdString();
    }
}

TEST_F(InTemporaryFolder, ADoubleClickOpensAFolderAndAVanishedOneStaysClosed) {
    makeFolder("music/rock");
    makeFolder("music/jazz");
    DirListBox folders(&parent);
    // The rows need a shown widget with a real size, for the clicks go to positions on the screen.
    folders.resize(300, 400);
    folders.show();
    ASSERT_TRUE(folders.setPath(at("music")));
    QSignalSpy changes(&folders, &DirListBox::Change);

    auto doubleClickRowOf = [&](const QString& path) {
        // The widget counts its rows from the root down, List from the first sub-folder. In
        // /tmp/x/music there are four ancestor rows, so row 0 is List(-4), "/", row 3 is List(-1),
        // the open folder, and row 4 is List(0).
        const int ancestorRows = folders.count() - folders.ListCount();
        for (int row = 0; row < folders.count(); ++row) {
            if (folders.List(row - ancestorRows) != path) continue;
            // Must come before the rectangle is read, since a row scrolled out of view has no
            // point in the viewport to click.
            folders.scrollToItem(folders.item(row));
            const QPoint centre = folders.visualItemRect(folders.item(row)).center();
            QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, centre);
            return;
        }
        ADD_FAILURE() << "no row for " << path.toStdString();
    };

    const QString music = QDir::cleanPath(at("music"));
    doubleClickRowOf(music + "/rock");
    EXPECT_EQ(folders.Path(), music + "/rock");
    EXPECT_EQ(changes.count(), 1);

    doubleClickRowOf(music);  // an ancestor
    EXPECT_EQ(folders.Path(), music);
    EXPECT_EQ(subFoldersOf(folders), (QStringList{music + "/jazz", music + "/rock"}));

    // The row is still in the list although its folder is gone. Opening it must leave the path
    // alone and emit no third Change.
    ASSERT_TRUE(QDir(music + "/jazz").removeRecursively());
    doubleClickRowOf(music + "/jazz");
    EXPECT_EQ(folders.Path(), music);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(folders.setPath(music + "/jazz"));
    EXPECT_EQ(folders.Path(), music);
}
