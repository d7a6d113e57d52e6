/*
 * Drives the add-folder dialog through the program object and checks what it does to the playlist
 * window's two lists, titles in List1 and full paths in List2. The fixture puts one entry in each
 * list and keeps a snapshot of both. A test then makes files in a temporary folder, opens the
 * dialog on it, presses a button or calls its handler, and compares the lists with the snapshot.
 * Message boxes are read back from messageBoxes.shown, and isLoaded() tells whether the dialog
 * closed.
 */
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// Copies the rows out, so a later change to the list leaves the copy alone.
QStringList itemsOf(const platform::ListBox& list) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i) items << list.List(i);
    return items;
}

}  // namespace

class AddFolder : public ProgramFixture {
protected:
    AddFolder() {
        // Entries already in the queue, which the dialog must leave in front.
        EXPECT_TRUE(titles().AddItem("old.mp3"));
        // Row i of the path list belongs to row i of the title list, so both get one entry here.
        EXPECT_TRUE(paths().AddItem("/elsewhere/old.mp3"));
        // Taken after the seeding, so snapshot + added also proves that the old entry stayed in
        // front.
        titlesBefore = itemsOf(titles());
        pathsBefore = itemsOf(paths());
    }

    Form1& dialog() { return program->Form1; }
    platform::ListBox& titles() { return program->frmList.List1(); }
    platform::ListBox& paths() { return program->frmList.List2(); }

    // Without a name this is the music folder itself, otherwise the path of that name inside it.
    QString music(const QString& name = {}) const {
        return name.isEmpty() ? musicDir.path() : musicDir.filePath(name);
    }
    // Makes an empty file; the tests here need just its name. A failed ASSERT leaves this helper,
    // not the test that called it.
    void touch(const QString& name) {
        if (name.contains('/')) {
            // Opening a file does not create its folder. For "gone/song.mp3" the path part is
            // "gone", which is made first.
            ASSERT_TRUE(QDir(music()).mkpath(QFileInfo(name).path()));
        }
        QFile file(music(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    void openInDialog(const QString& folder) {
        dialog().Show();
        ASSERT_TRUE(dialog().Dir1().setPath(folder));
    }
    void expectNothingAdded() {
        EXPECT_EQ(itemsOf(titles()), titlesBefore);
        EXPECT_EQ(itemsOf(paths()), pathsBefore);
    }

    QTemporaryDir musicDir;
    QStringList titlesBefore;
    QStringList pathsBefore;
};

TEST_F(AddFolder, TheDialogIsATitledFixedWindowAtItsDesignPlaceStartingInTheCurrentFolder) {
    dialog().Show();
    QWidget& window = dialog().widget();
    EXPECT_EQ(window.windowTitle(), "Add Dir");
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal smallest and largest sizes mean the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // The design figures are twips, 15 to the pixel: 5940 / 15 = 396 across, 3915 / 15 = 261 down,
    // 306 wide and 312 high.
    EXPECT_EQ(window.geometry(), QRect(5940 / 15, 3915 / 15, 4590 / 15, 4680 / 15));
    EXPECT_EQ(dialog().Command1().Caption(), "OK");
    EXPECT_EQ(dialog().Command2().Caption(), "CANCEL");
    // The file list is hidden from the user yet follows the folder, as its path below shows.
    EXPECT_FALSE(dialog().File1().isVisible());
    EXPECT_TRUE(dialog().Dir1().isVisible());

    const QString current = QDir::cleanPath(QDir::currentPath());
    EXPECT_EQ(dialog().Drive1().Drive(), platform::driveOf(current));
    EXPECT_EQ(dialog().Dir1().Path(), current);
    EXPECT_EQ(dialog().File1().Path(), current);
}

TEST_F(AddFolder, OkAppendsExactlyTheFolderMp3FilesSortedByNameAfterTheExistingEntries) {
    // Made out of order and with mixed-case extensions. The hidden file, the picture and the two
    // files in the sub-folder must stay out.
    for (const char* name : {"beta.mp3", "alpha.mp3", "Delta.MP3", "charlie.Mp3", ".hidden.mp3", "cover.jpg",
                             "sub/aardvark.mp3", "sub/zebra.mp3"})
        touch(name);
    // Hidden on purpose, so the last check can tell whether OK brought it up.
    program->frmList.Hide();
    openInDialog(music());

    dialog().Command1_Click();

    const QString folder = QDir::cleanPath(music());
    // Ignoring case, Delta comes last; by plain character codes its capital D would put it first.
    const QStringList added{"alpha.mp3", "beta.mp3", "charlie.Mp3", "Delta.MP3"};
    QStringList addedPaths;
    for (const QString& name : added) addedPaths << folder + "/" + name;
    EXPECT_EQ(itemsOf(titles()), titlesBefore + added);
    EXPECT_EQ(itemsOf(paths()), pathsBefore + addedPaths);
    for (const QString& path : addedPaths) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(messageBoxes.shown.empty());
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_FALSE(program->frmList.Visible()) << "the playlist window is not shown by OK";
}

TEST_F(AddFolder, AFolderWithoutMp3FilesGivesTheMessageAndAddsNothing) {
    touch("readme.txt");
    // An MP3 one level down must not count, for the dialog does not look into sub-folders.
    touch("sub/inner.mp3");
    openInDialog(music());

    dialog().Command1_Click();

    // ASSERT, because the lines below index the first box and need it to exist.
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, "No files were found in specific folder");
    EXPECT_EQ(messageBoxes.shown[0].title, "Error");
    EXPECT_EQ(messageBoxes.shown[0].buttons, platform::MessageButtons::OK);
    EXPECT_EQ(messageBoxes.shown[0].icon, platform::MessageIcon::None);
    expectNothingAdded();
    EXPECT_FALSE(dialog().isLoaded());
}

TEST_F(AddFolder, AFolderThatWentAwayAfterItWasChosenIsReportedAndAddsNothing) {
    touch("gone/song.mp3");
    openInDialog(music("gone"));
    // Removed after the dialog has accepted it, so the failure comes up when OK is pressed.
    ASSERT_TRUE(QDir(music("gone")).removeRecursively());

    // A real click also exercises the connection from button to handler, which calling
    // Command1_Click() would pass by.
    QTest::mouseClick(&dialog().Command1(), Qt::LeftButton);

    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_TRUE(messageBoxes.shown[0].text.contains(QDir::cleanPath(music("gone"))))
        << messageBoxes.shown[0].text.toStdString();
    EXPECT_EQ(messageBoxes.shown[0].title, "Error");
    expectNothingAdded();
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_FALSE(ended);
}

TEST_F(AddFolder, CancelClosesTheDialogAndAddsNothing) {
    touch("song.mp3");
    openInDialog(music());

    QTest::mouseClick(&dialog().Command2(), Qt::LeftButton);

    expectNothingAdded();
    EXPECT_TRUE(messageBoxes.shown.empty());
    EXPECT_FALSE(dialog().isLoaded());
}

TEST_F(AddFolder, ShownAgainWhileOpenItComesToTheFrontAsItWas) {
    touch("rock/song.mp3");
    openInDialog(music());
    // Moved away from where the dialog was opened, so that a fresh load or a reset path would
    // show.
    ASSERT_TRUE(dialog().Dir1().setPath(music("rock")));
    program->frmList.Show();
    // Puts the playlist window on top, so the dialog has something to come in front of.
    program->frmList.ZOrder();
    QWidget* const before = &dialog().widget();

    dialog().Show();

    EXPECT_EQ(&dialog().widget(), before) << "not loaded afresh";
    EXPECT_TRUE(dialog().Visible());
    EXPECT_EQ(dialog().Dir1().Path(), QDir::cleanPath(music("rock")));
    // The window system grants activation in its own time, so the test runs the event loop for up
    // to a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog().widget(); }, 1000));
}

TEST_F(AddFolder, EachLoadStartsAgainAtTheCurrentFolder) {
    touch("rock/song.mp3");
    openInDialog(music("rock"));
    dialog().Command2_Click();
    // Runs the event loop, in which the unloaded window's old widget is deleted.
    settle();

    dialog().Show();

    EXPECT_EQ(dialog().Dir1().Path(), QDir::cleanPath(QDir::currentPath()));
    EXPECT_EQ(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(folder.path()))
        << "browsing does not move the current folder";
}

TEST_F(AddFolder, ChoosingADriveMovesTheFolderListToThatDrivesCurrentFolder) {
    touch("rock/song.mp3");
    openInDialog(music("rock"));
    // setDrive does not emit Change, so the test calls the handler itself below.
    ASSERT_TRUE(dialog().Drive1().setDrive(platform::driveOf(QDir::currentPath())));

    dialog().Drive1_Change();

    EXPECT_EQ(dialog().Dir1().Path(), QDir::cleanPath(QDir::currentPath()));
    EXPECT_EQ(dialog().Drive1().Drive(), platform::driveOf(QDir::currentPath()));
}
