// Every way the program ends, and what each leaves in the list files.

#include "integration/WholeProgram.h"

class ProgramEnd : public WholeProgram {
protected:
    // The playlist shown with a queue whose titles are bare names, the equalizer open, and every
    // other window opened from the menus.
    void openEverything() {
        clickOn(main().Check1());
        clickOn(main().Check2());
        queueOf({"/m/a.mp3", "/m/b.mp3"});
        ASSERT_TRUE(list().List1().setListIndex(1));
        for (const char* item : {"nothing", "mnuOptionsSkins", "mnuGetMp3s", "mnuFile3PlayDir"})
            chooseFromMainMenu(item);
        popupMenus.choices = {"mnuFilePlaylistInfo"};
        pressOn(*list().List1().viewport(), Qt::RightButton, QPoint{3, 3});
        releaseOn(*list().List1().viewport(), Qt::RightButton, QPoint{3, 3});
        popupMenus.choices = {"mnuFileFileInfo"};
        pressOn(*list().List1().viewport(), Qt::RightButton, QPoint{3, 3});
        releaseOn(*list().List1().viewport(), Qt::RightButton, QPoint{3, 3});
        for (platform::Form* window : everyWindow())
            ASSERT_TRUE(window->isLoaded() && window->Visible()) << window->Name().toStdString();
    }
    std::vector<platform::Form*> everyWindow() {
        return {&program->frmMain,   &program->frmList,      &program->frmSkin,
                &program->frmAbout,  &program->frmListEntry, &program->mp3Info,
                &program->Equalizer, &program->Form1,        &program->Form2};
    }
    void chooseFromMainMenu(const QString& item) {
        popupMenus.choices = {item};
        pressOn(main().widget(), Qt::RightButton, QPoint{3, 60});
        releaseOn(main().widget(), Qt::RightButton, QPoint{3, 60});
    }
    void expectEverythingEnded() {
        EXPECT_TRUE(ended);
        for (platform::Form* window : everyWindow())
            EXPECT_FALSE(window->isLoaded()) << window->Name().toStdString();
        EXPECT_EQ(program->Module1.EqualizerOpen, 0);
        EXPECT_EQ(program->Module1.EqualizerShown, 0);
        EXPECT_EQ(program->Module1.PlaylistShown, 0);
    }
};

TEST_F(ProgramEnd, TheCloseLabelEndsTheCompanionsThenTheOthersThenItself) {
    openEverything();
    recordUnloads();

    clickOn(main().Label4());

    const std::vector<QString> order{"Equalizer", "frmList", "frmAbout", "frmListEntry", "frmSkin",
                                     "mp3Info",   "Form1",   "Form2",    "frmList",      "frmMain"};
    ASSERT_EQ(unloadOrder(), order);
    // The first end of the playlist writes the queue: paths and the titles as shown.
    EXPECT_EQ(unloads[1].load1, "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(unloads[1].load2, "a.mp3\r\nb.mp3\r\n");
    // The main window's unload loads the playlist once more from "load1.lst" and writes both again.
    EXPECT_EQ(unloads[8].load1, "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(unloads[8].load2, "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), fileBytes("load1.lst"));
    expectEverythingEnded();
}

TEST_F(ProgramEnd, TheCloseLabelAtTheFirstStartLeavesEmptyListFiles) {
    recordUnloads();
    clickOn(main().Label4());
    EXPECT_EQ(unloadOrder(), (std::vector<QString>{"frmList", "frmList", "frmMain"}));
    EXPECT_EQ(fileBytes("load1.lst"), "");
    EXPECT_EQ(fileBytes("load2.lst"), "");
    expectEverythingEnded();

    // The next run finds the queue as it was: empty, not one blank entry.
    restartProgram();
    moveOnto(main().lblTime());
    EXPECT_EQ(list().List1().ListCount(), 0);
    EXPECT_EQ(list().List2().ListCount(), 0);
}

TEST_F(ProgramEnd, TheWindowSystemClosingTheMainWindowEndsTheCompanionsAndKeepsTheQueue) {
    openEverything();
    recordUnloads();

    handle(main().widget()).close();  // as the window system closes it

    // Only the companions go with it; the program goes on while other windows are open.
    ASSERT_EQ(unloadOrder(), (std::vector<QString>{"frmList", "Equalizer", "frmMain"}));
    EXPECT_EQ(unloads[0].load1, "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(unloads[0].load2, "a.mp3\r\nb.mp3\r\n");
    EXPECT_FALSE(ended);
    for (platform::Form* window :
         std::initializer_list<platform::Form*>{&program->frmAbout, &program->frmSkin})
        EXPECT_TRUE(window->isLoaded()) << window->Name().toStdString();

    // The last window closed ends the program.
    for (platform::Form* window : everyWindow()) window->Unload();
    EXPECT_TRUE(ended);
}

TEST_F(ProgramEnd, TheWindowSystemClosingTheMainWindowAloneEndsTheProgram) {
    clickOn(main().Check1());
    queueOf({"/m/a.mp3"});
    handle(main().widget()).close();  // as the window system closes it
    EXPECT_EQ(fileBytes("load1.lst"), "/m/a.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), "a.mp3\r\n");
    expectEverythingEnded();
}

TEST_F(ProgramEnd, BothExitItemsSaveTheQueueAndEndAtOnce) {
    struct Case {
        const char* item;
        std::function<void()> popUp;
    } cases[] = {
        {"mnuFile2Exit",
         [this] {
             pressOn(main().Label5(), Qt::LeftButton);
             releaseOn(main().Label5(), Qt::LeftButton);
         }},
        {"mnuGetOut", [this] { chooseFromMainMenu("mnuGetOut"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        restartProgram();
        writeFile("load1.lst", "/m/old.mp3\r\n");
        openEverything();
        recordUnloads();
        player->calls.clear();

        popupMenus.choices = {c.item};
        c.popUp();

        EXPECT_TRUE(ended);
        EXPECT_EQ(fileBytes("load1.lst"), "/m/a.mp3\r\n/m/b.mp3\r\n");
        EXPECT_EQ(fileBytes("load2.lst"), "a.mp3\r\nb.mp3\r\n");
        // The playlist and the equalizer are closed; no other window's unload runs.
        EXPECT_EQ(unloadOrder(), (std::vector<QString>{"frmList", "Equalizer"}));
        EXPECT_EQ(program->Module1.EqualizerOpen, 0);
        EXPECT_TRUE(main().isLoaded());
        EXPECT_FALSE(main().Visible());
        EXPECT_TRUE(player->calls.isEmpty());
        unloads.clear();
    }
}

TEST_F(ProgramEnd, MainWindowEndsAtOnceAndWritesNothing) {
    writeFile("load1.lst", "/m/old.mp3\r\n");
    openEverything();
    recordUnloads();
    chooseFromMainMenu("mnuMainWindow");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(unloads.empty());
    EXPECT_EQ(fileBytes("load1.lst"), "/m/old.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), "<missing>");
    for (platform::Form* window : everyWindow())
        EXPECT_FALSE(window->Visible()) << window->Name().toStdString();
}
