// The queue's list files and the playlist window's load, resize, unload and selection mirror.

#include "playlist/PlaylistFixture.h"

#include <QDir>

class ListFiles : public PlaylistFixture {};

TEST_F(ListFiles, FirstStartGivesAnEmptyQueueAndWritesNothingUntilUnload) {
    list().Load();
    EXPECT_EQ(titles(), QStringList{});
    EXPECT_EQ(paths(), QStringList{});
    EXPECT_EQ(list().List1().ListIndex(), -1);
    EXPECT_FALSE(fileExists("load1.lst"));
    EXPECT_FALSE(fileExists("load2.lst"));
    EXPECT_EQ(program->Module1.PlaylistShown, -1);  // also when loaded hidden
    EXPECT_FALSE(list().Visible());

    list().Unload();
    EXPECT_EQ(program->Module1.PlaylistShown, 0);
    EXPECT_EQ(fileBytes("load1.lst"), "");
    EXPECT_EQ(fileBytes("load2.lst"), "");
}

TEST_F(ListFiles, UnloadWritesPathsAndTitlesAndTheNextLoadShowsPaths) {
    const QStringList entries{"/music/a.mp3", "/music/b b.mp3", QString::fromUtf8("/músic/ç ♪.mp3")};
    list().Load();
    queueOf(entries);
    // A selection at the time of Unload, so the -1 after the next Load shows that it is not
    // restored.
    ASSERT_TRUE(list().List1().setListIndex(1));
    list().Unload();
    // The titles are bare file names, but they go to load2.lst alone. The next Load fills both
    // lists from load1.lst, so after it the titles are full paths.
    EXPECT_EQ(fileBytes("load2.lst"), QString::fromUtf8("a.mp3\r\nb b.mp3\r\nç ♪.mp3\r\n").toUtf8());
    EXPECT_EQ(fileBytes("load1.lst"),
              QString::fromUtf8("/music/a.mp3\r\n/music/b b.mp3\r\n/músic/ç ♪.mp3\r\n").toUtf8());

    settle();
    list().Load();
    EXPECT_EQ(titles(), entries);
    EXPECT_EQ(paths(), entries);
    EXPECT_EQ(list().List1().ListIndex(), -1);
    EXPECT_EQ(list().List2().ListIndex(), -1);
}

TEST_F(ListFiles, AClearedQueueComesBackEmptyAndOneEmptyEntryComesBackAsOne) {
    // Every entry ends with CR LF, the last one too. That keeps an empty queue, a file of no
    // bytes, apart from a queue of one empty entry, a file of just CR LF.
    struct Case {
        QStringList entries;
        QByteArray content;
    } cases[] = {{{}, ""}, {{""}, "\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        list().Load();
        emptyQueue();
        for (const QString& entry : c.entries) addEntry(entry, entry);
        list().Unload();
        EXPECT_EQ(fileBytes("load1.lst"), c.content);
        EXPECT_EQ(fileBytes("load2.lst"), c.content);
        settle();
        list().Load();
        EXPECT_EQ(titles(), c.entries);
        EXPECT_EQ(paths(), c.entries);
        list().Unload();
        settle();
    }
}

TEST_F(ListFiles, Load1IsReadIntoBothListsLineByLine) {
    // CR ends a line and takes a directly following LF with it, while an LF without CR is ordinary
    // text. A line end after the last entry opens no further one, so a CR b CR gives two entries,
    // but a blank line counts as an empty entry.
    struct Case {
        const char* what;
        QByteArray content;
        QStringList entries;
    } cases[] = {
        {"empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"blank lines between entries", "a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"CR alone ends a line", "a\rb\r", {"a", "b"}},
        {"LF alone stays inside the entry", "a\nb\n", {"a\nb\n"}},
        {"blanks are kept", "  a b  \r\n", {"  a b  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten before each Load, because the Unload of the case before has put its own queue
        // into load1.lst.
        writeFile("load1.lst", c.content);
        list().Load();
        EXPECT_EQ(titles(), c.entries);
        EXPECT_EQ(paths(), c.entries);
        list().Unload();
        settle();
    }
}

TEST_F(ListFiles, Load2IsNeverRead) {
    writeFile("load1.lst", "/music/a.mp3\r\n");
    // Two lines here against one in load1.lst, so reading this file would show in the number of
    // titles as well as in their text.
    writeFile("load2.lst", "edited by hand\r\nand more\r\n");
    list().Load();
    EXPECT_EQ(titles(), QStringList{"/music/a.mp3"});
}

TEST_F(ListFiles, AListFileThatIsAFolderGivesAnEmptyQueueAndNothingBreaks) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("load1.lst"));
    list().Load();
    EXPECT_EQ(titles(), QStringList{});
    list().Unload();  // cannot be replaced: stays the folder
    EXPECT_TRUE(QFileInfo(programFile("load1.lst")).isDir());
    EXPECT_EQ(fileBytes("load2.lst"), "");
}

TEST_F(ListFiles, EndTheListWritesWhatTheListsHeldAndUnloads) {
    list().Load();
    queueOf({"/m/one.mp3", "/m/two.mp3"});
    list().endTheList();
    EXPECT_FALSE(list().isLoaded());
    EXPECT_EQ(program->Module1.PlaylistShown, 0);
    EXPECT_EQ(fileBytes("load1.lst"), "/m/one.mp3\r\n/m/two.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), "one.mp3\r\ntwo.mp3\r\n");
}

TEST_F(ListFiles, EndTheListOnAnUnloadedWindowCopiesLoad1IntoLoad2) {
    writeFile("load1.lst", "/m/one.mp3\r\n/m/two.mp3\r\n");
    writeFile("load2.lst", "one.mp3\r\ntwo.mp3\r\n");
    // The outcome equals a Load followed by an Unload: load1.lst fills both lists, and writing
    // them back puts full paths into load2.lst where bare names stood.
    list().endTheList();
    EXPECT_FALSE(list().isLoaded());
    EXPECT_EQ(fileBytes("load1.lst"), "/m/one.mp3\r\n/m/two.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), "/m/one.mp3\r\n/m/two.mp3\r\n");
}

TEST_F(ListFiles, EndingTheProcessAtOnceWritesNothing) {
    list().Load();
    queueOf({"/m/one.mp3"});
    // Ends the program without the unload that writes the list files, so the queue is not kept.
    program->End();
    EXPECT_FALSE(fileExists("load1.lst"));
}

class ListWindowPlace : public PlaylistFixture {
protected:
    void placeMain(int left, int top) {
        // The main window must have its place before the list window loads, because that Load
        // takes left, width and top from it.
        program->frmMain.Load();
        program->frmMain.Move(left, top);
    }
};

TEST_F(ListWindowPlace, LoadDocksUnderTheMainWindowOrUnderTheEqualizer) {
    // The top is the main window's top plus 1815, and plus another 1830 when EqualizerOpen is -1:
    // 3000 + 1815 + 1830 gives 6645.
    struct Case {
        std::int16_t equalizerOpen;
        int mainTop;
        int top;
    } cases[] = {{0, 0, 1815}, {-1, 0, 1815 + 1830}, {0, 3000, 4815}, {-1, 3000, 6645}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        placeMain(1200, c.mainTop);
        program->Module1.EqualizerOpen = c.equalizerOpen;
        list().Load();
        EXPECT_EQ(list().Left(), 1200);
        EXPECT_EQ(list().Top(), c.top);
        EXPECT_EQ(list().Width(), program->frmMain.Width());
        EXPECT_EQ(list().Height(), 3555);
        list().Unload();
        settle();
    }
}

TEST_F(ListWindowPlace, IsAToolWindowWithoutTitleBarOnBlack) {
    list().Show();
    QWidget& window = list().widget();
    EXPECT_EQ(window.windowType(), Qt::Tool);  // not in the taskbar
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.windowTitle(), "");
    EXPECT_TRUE(list().List2().isHidden());
    EXPECT_TRUE(list().txtLoad().isHidden());
    EXPECT_FALSE(list().Picture().isNull());  // the built-in background
}

TEST_F(ListWindowPlace, TakesTheStoredSkinsPlaylistPictureAtEveryLoad) {
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture's file name is main3, then the value of load in Myini.ini, then .jpg: load=red
    // leads to main3red.jpg.
    ASSERT_TRUE(red.save(programFile("main3red.jpg")));
    writeFile("Myini.ini", "[]\r\nload=red\r\n");
    for (int load = 0; load < 2; ++load) {
        list().Load();
        EXPECT_EQ(list().Picture().size(), QSize(40, 30));
        EXPECT_EQ(list().txtLoad().Text(), "red");
        list().Unload();
        settle();
    }
}

TEST_F(ListWindowPlace, ResizingSnapsBackToTheMainWindowsWidthAndLeftAndItsOwnHeight) {
    placeMain(1200, 0);
    list().Show();
    const int top = list().Top();
    QWidget& window = list().widget();

    // Resizes the widget itself, past the list's own setters. The event loop then runs so that the
    // window can react before the sizes are read.
    window.resize(window.width() + 40, window.height() + 60);  // the user drags the bottom right corner
    QApplication::processEvents();
    EXPECT_EQ(list().Width(), program->frmMain.Width());
    EXPECT_EQ(list().Height(), 3555);
    EXPECT_EQ(list().Left(), 1200);

    // No events are processed after this call, so the height must be back at 3555 by the time it
    // returns.
    list().setHeight(1200);  // code sets a size
    EXPECT_EQ(list().Height(), 3555);

    // Only left, width and height are snapped back. Top is kept, since a pull on the top border
    // changes top and height together.
    list().setTop(top - 300);  // dragging the top border moves the top, which stays
    window.resize(window.width(), window.height() + 20);
    QApplication::processEvents();
    EXPECT_EQ(list().Top(), top - 300);
    EXPECT_EQ(list().Height(), 3555);
}

TEST_F(ListWindowPlace, DraggingTheTopBorderWithoutAWindowManagerMovesTheTop) {
    placeMain(1200, 0);
    list().Show();
    QWidget& window = list().widget();
    const int top = list().Top();
    const QPoint onTopBorder(window.width() / 2, 1);
    mouse(window, QEvent::MouseButtonPress, Qt::LeftButton, onTopBorder);
    // The window system refuses offscreen, so the border follows the mouse itself.
    QMouseEvent drag(QEvent::MouseMove, onTopBorder - QPoint(0, 20),
                     window.mapToGlobal(onTopBorder) - QPoint(0, 20), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // The move names no button of its own but reports the left one as held, and its local and
    // global positions both lie 20 pixels higher. At 15 units to the pixel that makes the 300 by
    // which Top must shrink.
    QApplication::sendEvent(&window, &drag);
    mouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, onTopBorder - QPoint(0, 20));
    EXPECT_EQ(list().Top(), top - 300);
    EXPECT_EQ(list().Height(), 3555);
    EXPECT_TRUE(windowMove.moved.empty());  // a press on the border is no press on the background
}

// Selects in List1 by mouse, by key and from code, and expects List2 to take over the index so
// that both lists point at the same entry.
class SelectionMirror : public PlaylistFixture {
protected:
    void SetUp() override {
        list().Show();
        queueOf({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
        // Key presses need an active window for setFocus to take effect.
        list().widget().activateWindow();
    }
    QPoint itemCenter(int i) { return list().List1().visualItemRect(list().List1().item(i)).center(); }
};

TEST_F(SelectionMirror, FollowsAMouseSelection) {
    QTest::mouseClick(list().List1().viewport(), Qt::LeftButton, {}, itemCenter(1));
    EXPECT_EQ(list().List1().ListIndex(), 1);
    EXPECT_EQ(list().List2().ListIndex(), 1);
    EXPECT_TRUE(list().List2().Selected(1));
}

TEST_F(SelectionMirror, FollowsTheArrowKeys) {
    ASSERT_TRUE(list().List1().setListIndex(0));
    list().List1().setFocus();
    QTest::keyClick(&list().List1(), Qt::Key_Down);
    EXPECT_EQ(list().List1().ListIndex(), 1);
    EXPECT_EQ(list().List2().ListIndex(), 1);
}

TEST_F(SelectionMirror, FollowsCodeAndLeavesList2WhenNothingIsSelected) {
    ASSERT_TRUE(list().List1().setListIndex(2));
    EXPECT_EQ(list().List2().ListIndex(), 2);
    // Index -1 is not passed on: List1 loses its selection while List2 stays at 2.
    ASSERT_TRUE(list().List1().setListIndex(-1));
    EXPECT_EQ(list().List2().ListIndex(), 2);
}

TEST_F(SelectionMirror, LeavesList2WhenItHasNoSuchItem) {
    // Leaves List2 with the indexes 0 and 1, so index 2 from List1 has no counterpart there and
    // List2 must stay at the 0 set next.
    ASSERT_TRUE(list().List2().RemoveItem(2));
    ASSERT_TRUE(list().List2().setListIndex(0));
    ASSERT_TRUE(list().List1().setListIndex(2));
    EXPECT_EQ(list().List2().ListIndex(), 0);
}
