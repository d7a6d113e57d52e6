// Loading and saving playlist files (".lis") from the "List" pair of the button panel.

#include "playlist/PlaylistFixture.h"

// Starts each test with the playlist window shown and an empty queue. The load and save helpers go
// through the same button handlers a user would, with the file dialog answered in advance.
class PlaylistFiles : public PlaylistFixture {
protected:
    void SetUp() override {
        // Shown before the queue is emptied, so that entries added while the window loads do not
        // remain.
        list().Show();
        emptyQueue();
    }
    QString lis(const QString& name) { return folder.filePath(name); }
    void load(const QString& path) {
        // The answer comes first, because the dialog runs inside the load or save click.
        fileDialogs.choose(path);
        list().Command2_Click();
        list().Command7_Click();
    }
    void save(const QString& path) {
        fileDialogs.choose(path);
        list().Command2_Click();
        list().Command8_Click();
    }
};

TEST_F(PlaylistFiles, LoadDialogAndCancel) {
    fileDialogs.cancel();
    list().Command2_Click();
    list().Command7_Click();
    // The two buttons are hidden again after a cancel too, not only after a successful load.
    EXPECT_TRUE(list().Command7().isHidden());
    EXPECT_TRUE(list().Command8().isHidden());
    ASSERT_EQ(fileDialogs.shown.size(), 1u);
    EXPECT_FALSE(fileDialogs.shown[0].save);
    EXPECT_EQ(fileDialogs.shown[0].title, "Load PlayList.");
    EXPECT_EQ(fileDialogs.shown[0].presetName, "");
    EXPECT_EQ(fileDialogs.shown[0].nameFilters, platform::qtNameFilters("list Files|*.lis"));
    EXPECT_EQ(list().CommonDialog2().MaxFileSize, 16384);
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(PlaylistFiles, AMissingFileSaysFileNotFoundAndAddsNothing) {
    load(lis("typed by hand.lis"));
    // Asserted first, since the checks below index the first message.
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, "File Not Found");
    EXPECT_EQ(messageBoxes.shown[0].title, "Error");
    EXPECT_EQ(messageBoxes.shown[0].buttons, platform::MessageButtons::OK);
    EXPECT_EQ(messageBoxes.shown[0].icon, platform::MessageIcon::None);
    EXPECT_TRUE(titles().isEmpty());
}

TEST_F(PlaylistFiles, FieldsBecomeEntriesWithTheFieldAsTitleAndPath) {
    // Fields end at a comma or a line end unless they are quoted, so one,two gives two entries
    // while "/m/x, y  z.mp3" stays one. A final line end adds no entry, but a blank line in
    // between adds an empty one. Loaded entries have the whole field as title, not just the file
    // name.
    struct Case {
        const char* what;
        QByteArray content;
        QStringList entries;
    } cases[] = {
        {"empty file", "", {}},
        {"as written", "\"/m/a.mp3\"\r\n\"/m/b.mp3\"\r\n", {"/m/a.mp3", "/m/b.mp3"}},
        {"quoted comma and blanks", "\"/m/x, y  z.mp3\"\r\n", {"/m/x, y  z.mp3"}},
        {"unquoted comma splits", "one,two\r\n", {"one", "two"}},
        {"blank line is an empty entry",
         "\"/m/a.mp3\"\r\n\r\n\"/m/b.mp3\"\r\n",
         {"/m/a.mp3", "", "/m/b.mp3"}},
        {"leading blanks skipped, tail after the quote dropped", "   \"/m/a.mp3\" junk\r\n", {"/m/a.mp3"}},
        {"last field without line end", "\"/m/a.mp3\"\r\nlast", {"/m/a.mp3", "last"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading appends, so the entries of the previous case have to go first.
        emptyQueue();
        writeFile("in.lis", c.content);
        load(lis("in.lis"));
        EXPECT_EQ(titles(), c.entries);
        EXPECT_EQ(paths(), c.entries);
    }
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(PlaylistFiles, LoadAppendsAfterTheQueueAndKeepsTheSelectionEveryTime) {
    addEntry("kept.mp3", "/m/kept.mp3");
    ASSERT_TRUE(list().List1().setListIndex(0));
    writeFile("in.lis", "\"/m/a.mp3\"\r\n");
    load(lis("in.lis"));
    // The second load adds the same path again: duplicates are kept.
    load(lis("in.lis"));
    EXPECT_EQ(titles(), (QStringList{"kept.mp3", "/m/a.mp3", "/m/a.mp3"}));
    EXPECT_EQ(paths(), (QStringList{"/m/kept.mp3", "/m/a.mp3", "/m/a.mp3"}));
    EXPECT_EQ(list().List1().ListIndex(), 0);
    // Selecting in the first list has moved the second one as well, and entries added at the end
    // do not shift either selection.
    EXPECT_EQ(list().List2().ListIndex(), 0);
}

TEST_F(PlaylistFiles, AFolderChosenAsFileSaysFileNotFound) {
    // The name exists but cannot be read as a file, which is reported in the same way as a missing
    // one.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.lis"));
    load(lis("folder.lis"));
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, "File Not Found");
}

TEST_F(PlaylistFiles, SaveWritesQuotedPathsAndKeepsTheSelection) {
    addEntry("a.mp3", "/m/a.mp3");
    addEntry("b, c.mp3", "/m/b, c.mp3");
    ASSERT_TRUE(list().List1().setListIndex(1));
    save(lis("out.lis"));
    // Only the paths are written, not the titles. The quotes keep the comma of the second path
    // from splitting it into two fields on loading.
    EXPECT_EQ(fileBytes("out.lis"), "\"/m/a.mp3\"\r\n\"/m/b, c.mp3\"\r\n");
    EXPECT_EQ(list().List1().ListIndex(), 1);
    EXPECT_EQ(list().List2().ListIndex(), 1);
    EXPECT_TRUE(list().Command7().isHidden());
    EXPECT_TRUE(list().Command8().isHidden());
    ASSERT_EQ(fileDialogs.shown.size(), 1u);
    EXPECT_TRUE(fileDialogs.shown[0].save);
    EXPECT_EQ(fileDialogs.shown[0].title, "");  // the dialog's own title for saving
    EXPECT_EQ(fileDialogs.shown[0].presetName, "mylist.lis");
    EXPECT_EQ(fileDialogs.shown[0].nameFilters, platform::qtNameFilters("lis Files (*.lis)|*.lis"));
}

TEST_F(PlaylistFiles, SaveAfterALoadHasTheSaveTitle) {
    fileDialogs.cancel();
    // The load dialog sets its own title; the save that follows must not show it.
    list().Command7_Click();
    save(lis("out.lis"));
    ASSERT_EQ(fileDialogs.shown.size(), 2u);
    EXPECT_EQ(fileDialogs.shown[1].title, "");
}

TEST_F(PlaylistFiles, SavingAnEmptyQueueGivesAnEmptyFile) {
    save(lis("empty.lis"));
    EXPECT_EQ(fileBytes("empty.lis"), "");
}

TEST_F(PlaylistFiles, SaveWritesEveryEntry) {
    QStringList expected;
    for (int i = 0; i < 150; ++i) {
        addEntry(QString("t%1").arg(i), QString("/m/%1.mp3").arg(i));
        expected << QString("\"/m/%1.mp3\"").arg(i);
    }
    save(lis("big.lis"));
    const QByteArray written = fileBytes("big.lis");
    EXPECT_TRUE(written.endsWith("\r\n"));
    // The text ends with a line end, so splitting leaves an empty last part, which is skipped
    // before comparing.
    EXPECT_EQ(QString::fromUtf8(written).split("\r\n", Qt::SkipEmptyParts), expected);
}

TEST_F(PlaylistFiles, CancellingTheSaveWritesNothing) {
    addEntry("a.mp3", "/m/a.mp3");
    fileDialogs.cancel();
    list().Command8_Click();
    // The suggested name must not have been used as a fallback, neither in the test folder nor in
    // the current directory.
    EXPECT_FALSE(QFile::exists(lis("mylist.lis")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("mylist.lis")));
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(PlaylistFiles, SaveThenLoadIntoAClearedQueueGivesThePathsBack) {
    // Covers a blank, characters outside ASCII and an empty path, which has to return as an entry
    // of its own.
    const QStringList entries{"/m/a.mp3", "/m/with blank.mp3", QString::fromUtf8("/m/ünï ♪.mp3"), ""};
    for (const QString& path : entries) addEntry(path.section('/', -1), path);
    save(lis("round.lis"));
    list().remTwo_Click();
    load(lis("round.lis"));
    EXPECT_EQ(paths(), entries);
    // Titles do not survive the round trip: "a.mp3" comes back as "/m/a.mp3".
    EXPECT_EQ(titles(), entries);
}

TEST_F(PlaylistFiles, AFileThatCannotBeWrittenKeepsWhatItHeld) {
    // A folder with the target's name makes opening for writing fail. It must still be there
    // afterwards, and the failure shows no message.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.lis"));
    addEntry("a.mp3", "/m/a.mp3");
    save(lis("taken.lis"));
    EXPECT_TRUE(QFileInfo(lis("taken.lis")).isDir());
    EXPECT_TRUE(messageBoxes.shown.empty());
}
