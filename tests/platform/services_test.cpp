/*
 * Checks which addresses may be opened, how dialog filters are turned into Qt name filters, and
 * how the common dialog reports a choice, a cancel and a name that is too long. No real dialog
 * appears: a test queues an answer in FakeFileDialogs, runs the dialog and reads the result and
 * what was shown. A choice changes the process's current folder, so the fixture puts it back.
 */
#include "platform/CommonDialog.h"
#include "platform/Shell.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(ShellAddresses, OnlyWebAndMailAddressesOpen) {
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/music", true},
        {"http://example.org", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://", false},
        {"ftp://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableAddress(c.address), c.opens) << c.address;
}

TEST(CommonDialogFilter, PatternsMatchWithoutRegardToCase) {
    // Each letter of the pattern becomes a bracket with both cases, while digits and dots stay as
    // they are. The description is kept as given, so the next case ends up with two bracketed
    // parts.
    EXPECT_EQ(qtNameFilters("MP3 Files|*.mp3"), QStringList{"MP3 Files (*.[mM][pP]3)"});
    EXPECT_EQ(qtNameFilters("lis Files (*.lis)|*.lis"), QStringList{"lis Files (*.lis) (*.[lL][iI][sS])"});
    EXPECT_EQ(qtNameFilters(""), QStringList{});
}

class CommonDialogTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString previous = QDir::currentPath();
    FakeFileDialogs dialogs;
    CommonDialog dialog{dialogs};

    // Runs before the members are destroyed, so the temporary folder is no longer the current one
    // when it is removed.
    ~CommonDialogTest() override { QDir::setCurrent(previous); }
};

TEST_F(CommonDialogTest, AChoiceMovesTheCurrentFolderAndGivesTheBareName) {
    // The folder has to exist for the current folder to move there; the chosen file itself is
    // never created.
    QDir(folder.path()).mkdir("music");
    const QString path = folder.filePath("music/song one.mp3");
    dialogs.choose(path);
    const auto chosen = ChooseMp3File(dialog);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, path);
    EXPECT_EQ(chosen->title, "song one.mp3");
    EXPECT_EQ(QDir::currentPath(), folder.filePath("music"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].nameFilters, QStringList{"MP3 Files (*.[mM][pP]3)"});
    EXPECT_EQ(dialogs.shown[0].presetName, "");
}

TEST_F(CommonDialogTest, CancelFailsWithCancelErrorAndKeepsThePresetWithout) {
    QDir::setCurrent(folder.path());
    dialogs.cancel();
    EXPECT_FALSE(ChooseMp3File(dialog));
    EXPECT_EQ(QDir::currentPath(), folder.path());

    // Without CancelError a cancelled dialog still returns true, so Cancelled() is the only sign
    // of it, and FileName keeps its preset.
    dialog.CancelError = false;
    dialog.FileName = "mylist.lis";
    dialogs.cancel();
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(dialog.FileName, "mylist.lis");
}

TEST_F(CommonDialogTest, ANameLongerThanTheBufferFails) {
    // The file name alone has 22 characters, over the limit of 10 even before the folder is
    // counted.
    dialog.MaxFileSize = 10;
    dialogs.choose(folder.filePath("a-rather-long-name.lis"));
    EXPECT_FALSE(dialog.ShowOpen());
}
