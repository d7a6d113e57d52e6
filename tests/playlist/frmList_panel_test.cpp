// The button panel: folding the pairs out and away, hover colours, adding files and folders,
// removing and clearing entries, and the playlist-entry window.

#include "playlist/PlaylistFixture.h"

#include <map>
#include <set>

namespace {

// The low byte of these colour values is red, as in a Windows COLORREF, so 0x000000FF below is
// pure red and not blue.
const QColor Grey = platform::vbColor(0x00E0E0E0);
const QColor Red = platform::vbColor(0x000000FF);

}  // namespace

class Panel : public PlaylistFixture {
protected:
    // The window must be on screen here, because the tests send mouse events to its buttons and
    // ask for isVisible, which is false for a child of a hidden window.
    void SetUp() override { list().Show(); }

    // The six buttons form three pairs: File and Dir belong to Add, Sel and All to REM, Load and
    // Save to List. The names serve as keys in the expected sets and in failure messages.
    std::map<QString, platform::CommandButton*> subButtons() {
        return {{"File", &list().addFileSub()}, {"Dir", &list().addDirSub()}, {"Sel", &list().remOne()},
                {"All", &list().remTwo()},      {"Load", &list().Command7()}, {"Save", &list().Command8()}};
    }
    // Asks isHidden, which is the button's own state, so the answer does not depend on whether the
    // window around it is visible.
    std::set<QString> shown() {
        std::set<QString> names;
        for (const auto& [name, button] : subButtons())
            if (!button->isHidden()) names.insert(name);
        return names;
    }
    // Goes around the main buttons, which would leave only one pair showing at a time.
    void showAll() {
        for (const auto& [name, button] : subButtons()) button->show();
    }
    void hideAll() {
        for (const auto& [name, button] : subButtons()) button->hide();
    }
    void click(platform::CommandButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    // A point of the window's background, clear of the list, the buttons and the sizing border.
    QPoint background() { return {list().widget().width() - 20, list().widget().height() - 6}; }
};

TEST_F(Panel, EveryPairStartsHiddenAndGrey) {
    EXPECT_TRUE(shown().empty());
    for (const auto& [name, button] : subButtons())
        EXPECT_EQ(button->BackColor(), Grey) << name.toStdString();
    for (auto* main : {&list().Command5(), &list().cmdRem(), &list().Command2(), &list().Command3()})
        EXPECT_TRUE(main->isVisible()) << main->Caption().toStdString();
}

// Each case clicks its main buttons in order and then looks at the result. Opening one pair must
// fold the others away, so Add, REM, List ends with just Load and Save.
TEST_F(Panel, EachMainButtonShowsItsOwnPairOnly) {
    struct Case {
        std::vector<const char*> clicks;
        std::set<QString> shown;
    } cases[] = {
        {{"Add"}, {"File", "Dir"}},
        {{"REM"}, {"Sel", "All"}},
        {{"List"}, {"Load", "Save"}},
        {{"Add", "REM", "List"}, {"Load", "Save"}},
        {{"List", "List"}, {"Load", "Save"}},  // a second click does not toggle
        {{"REM", "Sel"}, {"Sel", "All"}},      // the fourth main button does nothing
        {{"Sel"}, {}},
    };
    // "Sel" means the fourth main button here, not the sub-button that has the same name in
    // subButtons().
    const std::map<std::string, platform::CommandButton*> mains{{"Add", &list().Command5()},
                                                                {"REM", &list().cmdRem()},
                                                                {"List", &list().Command2()},
                                                                {"Sel", &list().Command3()}};
    for (const Case& c : cases) {
        std::string trace;
        for (const char* name : c.clicks) {
            trace += std::string(name) + " ";
            click(*mains.at(name));
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(shown(), c.shown);
        // Every case must start with all pairs folded. Otherwise the last one, which expects none,
        // would still see Sel and All from the case before it.
        hideAll();
    }
}

TEST_F(Panel, SubButtonsStandAboveTheListAndTakeTheClick) {
    click(list().Command5());
    QWidget& window = list().widget();
    for (platform::CommandButton* button : {&list().addFileSub(), &list().addDirSub()}) {
        // The overlap is what gives the next check its meaning: childAt returns the topmost
        // visible child at a point, so the button must lie above the list there.
        ASSERT_TRUE(button->geometry().intersects(list().List1().geometry()));
        EXPECT_EQ(window.childAt(button->geometry().center()), button);
    }
    fileDialogs.cancel();
    click(list().addFileSub());
    // One dialog shows that the click reached the button and not the list beneath it.
    EXPECT_EQ(fileDialogs.shown.size(), 1u);
}

// The pair is opened by calling the main button's handler, then one sub-button is clicked for
// real. Both it and its partner must be hidden afterwards, whatever the command itself does.
TEST_F(Panel, EverySubButtonHidesItsPairAndRunsItsCommand) {
    struct Case {
        const char* name;
        void (frmList::*open)();
        // The button to click, followed by its partner in the same pair.
        platform::CommandButton& (frmList::*first)();
        platform::CommandButton& (frmList::*second)();
    } cases[] = {
        {"File", &frmList::Command5_Click, &frmList::addFileSub, &frmList::addDirSub},
        {"Dir", &frmList::Command5_Click, &frmList::addDirSub, &frmList::addFileSub},
        {"Sel", &frmList::cmdRem_Click, &frmList::remOne, &frmList::remTwo},
        {"All", &frmList::cmdRem_Click, &frmList::remTwo, &frmList::remOne},
        {"Load", &frmList::Command2_Click, &frmList::Command7, &frmList::Command8},
        {"Save", &frmList::Command2_Click, &frmList::Command8, &frmList::Command7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (list().*c.open)();
        click((list().*c.first)());
        EXPECT_TRUE((list().*c.first)().isHidden());
        EXPECT_TRUE((list().*c.second)().isHidden());
    }
    // File, Load and Save each showed a dialog (cancelled), Dir opened the add-folder window, Sel
    // complained about the missing selection.
    EXPECT_EQ(fileDialogs.shown.size(), 3u);
    EXPECT_TRUE(program->Form1.Visible());
    EXPECT_EQ(messageBoxes.shown.size(), 1u);
}

TEST_F(Panel, HoverColours) {
    // The colours of File, Dir, Sel and All after a move over each surface, every one red before.
    auto button = [this](platform::CommandButton& (frmList::*which)()) { return &(list().*which)(); };
    const std::vector<std::pair<const char*, QWidget*>> surfaces{
        {"File", button(&frmList::addFileSub)},   {"Dir", button(&frmList::addDirSub)},
        {"Sel", button(&frmList::remOne)},        {"All", button(&frmList::remTwo)},
        {"Add", button(&frmList::Command5)},      {"REM", button(&frmList::cmdRem)},
        {"list", list().List1().viewport()},      {"List", button(&frmList::Command2)},
        {"Sel main", button(&frmList::Command3)},
    };
    // Each row gives the colours of File, Dir, Sel and All, in that order. A move over a
    // sub-button greys its partner: over Sel, only All turns grey. Add greys both of its own, REM
    // only Sel, the list all four, and the last two main buttons none.
    const std::map<std::string, std::vector<QColor>> expected{
        {"File", {Red, Grey, Red, Red}},    {"Dir", {Grey, Red, Red, Red}},
        {"Sel", {Red, Red, Red, Grey}},     {"All", {Red, Red, Grey, Red}},
        {"Add", {Grey, Grey, Red, Red}},    {"REM", {Red, Red, Grey, Red}},
        {"list", {Grey, Grey, Grey, Grey}}, {"List", {Red, Red, Red, Red}},
        {"Sel main", {Red, Red, Red, Red}},
    };
    std::vector<platform::CommandButton*> four{&list().addFileSub(), &list().addDirSub(), &list().remOne(),
                                               &list().remTwo()};
    showAll();
    for (const auto& [name, surface] : surfaces) {
        SCOPED_TRACE(name);
        // Everything starts red for each surface, so a grey button is one that this very move has
        // changed.
        for (auto* b : four) b->setBackColor(0x000000FF);
        moveOver(*surface);
        std::vector<QColor> colours;
        for (auto* b : four) colours.push_back(b->BackColor());
        EXPECT_EQ(colours, expected.at(name));
    }

    for (auto* b : four) b->setBackColor(0x000000FF);
    // A move over the bare background with no button held greys all four, just as a move over the
    // list does.
    mouse(list().widget(), QEvent::MouseMove, Qt::NoButton, background());
    for (auto* b : four) EXPECT_EQ(b->BackColor(), Grey);
    EXPECT_EQ(list().Command7().BackColor(), Grey);
    EXPECT_EQ(list().Command8().BackColor(), Grey);
}

TEST_F(Panel, AddLeavesFileGreyWhateverItsColour) {
    list().addFileSub().setBackColor(0x000000FF);
    list().addDirSub().setBackColor(0x000000FF);
    click(list().Command5());
    EXPECT_EQ(list().addFileSub().BackColor(), Grey);
    // Moving over Add greys both buttons, as the hover table shows. Dir staying red here therefore
    // means that the click handler itself resets File alone.
    EXPECT_EQ(list().addDirSub().BackColor(), Red);
}

// All three mouse buttons must act alike. Both the pairs and the record of moved windows are reset
// on each pass, so every press has to move the window once and fold everything by itself.
TEST_F(Panel, AnyPressOnTheBackgroundMovesTheWindowThenFoldsEveryPairAway) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        showAll();
        windowMove.moved.clear();
        mouse(list().widget(), QEvent::MouseButtonPress, button, background());
        mouse(list().widget(), QEvent::MouseButtonRelease, button, background());
        EXPECT_EQ(windowMove.moved, std::vector<QString>{"frmList"}) << button;
        EXPECT_TRUE(shown().empty()) << button;
    }
    // The right button was among them: the entry menu belongs to the list, not to the background.
    EXPECT_TRUE(popupMenus.popped.empty());
}

TEST_F(Panel, PressOnTheListFoldsEveryPairAwayAfterTheEntryMenu) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        showAll();
        // Without a position QTest presses the centre of the viewport.
        QTest::mousePress(list().List1().viewport(), button);
        QTest::mouseRelease(list().List1().viewport(), button);
        EXPECT_TRUE(shown().empty()) << button;
    }
    EXPECT_TRUE(popupMenus.popped.empty());

    list().cmdRem_Click();
    bool pairShownWhileMenuOpen = false;
    // Replaces the command of the menu item with a probe that runs while the popup is still being
    // handled. It must see the pair still shown, which proves that the folding comes after the
    // menu. The probe refers to a local variable, so it must not be called once this test has
    // returned.
    list().mnuFile().find("mnuFileStop")->Click = [&] {
        pairShownWhileMenuOpen = !list().remOne().isHidden();
    };
    popupMenus.choices = {"mnuFileStop"};
    QTest::mousePress(list().List1().viewport(), Qt::RightButton);
    EXPECT_TRUE(pairShownWhileMenuOpen);
    EXPECT_TRUE(shown().empty());

    // The same press with no choice prepared: the pair must fold away even if the user picks
    // nothing.
    list().cmdRem_Click();
    QTest::mousePress(list().List1().viewport(), Qt::RightButton);  // the menu is cancelled
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(popupMenus.popped, (std::vector<QString>{"mnuFile", "mnuFile"}));
}

// One entry is queued and selected beforehand, so the tests can tell whether adding disturbs the
// existing entry or the selection. The window is loaded but stays hidden.
class AddingFiles : public PlaylistFixture {
protected:
    void SetUp() override {
        list().Load();
        queueOf({"/m/first.mp3"});
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs without
        // the selection.
        ASSERT_TRUE(list().List1().setListIndex(0));
    }
};

TEST_F(AddingFiles, FileButtonAppendsBareNameAndPathAndShowsTheWindow) {
    const QString chosen = folder.filePath("Song One.MP3");
    // Two answers are prepared because each of the two calls below opens its own dialog.
    fileDialogs.choose(chosen);
    fileDialogs.choose(chosen);
    list().Command5_Click();
    list().addFileSub_Click();
    list().addFileSub_Click();  // nothing prevents duplicates
    EXPECT_EQ(titles(), (QStringList{"first.mp3", "Song One.MP3", "Song One.MP3"}));
    EXPECT_EQ(paths(), (QStringList{"/m/first.mp3", chosen, chosen}));
    // New entries go to the end and do not become the current one, and both lists must agree on
    // the index.
    EXPECT_EQ(list().List1().ListIndex(), 0);
    EXPECT_EQ(list().List2().ListIndex(), 0);
    EXPECT_TRUE(list().Visible());
    EXPECT_TRUE(list().addFileSub().isHidden());
    EXPECT_TRUE(list().addDirSub().isHidden());
    ASSERT_EQ(fileDialogs.shown.size(), 2u);
    EXPECT_FALSE(fileDialogs.shown[0].save);
    EXPECT_EQ(fileDialogs.shown[0].presetName, "");
    EXPECT_EQ(fileDialogs.shown[0].nameFilters, platform::qtNameFilters("MP3 Files|*.mp3"));
    EXPECT_TRUE(messageBoxes.shown.empty());
}

// Covers both ways to the dialog, the button and the main menu's File item. A cancelled dialog
// leaves the queue as it was and doesn't bring up the hidden window.
TEST_F(AddingFiles, CancelAddsNothingAndShowsNothing) {
    fileDialogs.cancel();
    list().Command5_Click();
    list().addFileSub_Click();
    fileDialogs.cancel();
    list().mnuFile3PlayFile_Click();
    EXPECT_EQ(titles(), QStringList{"first.mp3"});
    EXPECT_EQ(paths(), QStringList{"/m/first.mp3"});
    EXPECT_FALSE(list().Visible());
    EXPECT_TRUE(list().addFileSub().isHidden());  // the pair stays folded away
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(AddingFiles, MainMenuFileSetsNoOptionBitsAndBringsTheHiddenWindowIntoView) {
    // A leftover value other than 0, so that the check below can see the command reset it.
    program->frmMain.CommonDialog1().Flags = 0x200;
    const QString chosen = folder.filePath("b.mp3");
    fileDialogs.choose(chosen);
    ASSERT_FALSE(list().Visible());
    list().mnuFile3PlayFile_Click();
    EXPECT_EQ(program->frmMain.CommonDialog1().Flags, 0);
    EXPECT_EQ(titles(), (QStringList{"first.mp3", "b.mp3"}));
    EXPECT_EQ(paths(), (QStringList{"/m/first.mp3", chosen}));
    EXPECT_TRUE(list().Visible());
    // The window came into view without the "PL" box, so neither the box nor the menu tick has
    // followed it.
    EXPECT_EQ(program->frmMain.Check1().Value(), 0);
    EXPECT_FALSE(list().mnuPlaylist().Checked);
}

TEST_F(AddingFiles, BothDirCommandsOpenTheAddFolderWindow) {
    list().Command5_Click();
    list().addDirSub_Click();
    EXPECT_TRUE(program->Form1.Visible());
    EXPECT_TRUE(list().addFileSub().isHidden());
    EXPECT_TRUE(list().addDirSub().isHidden());
    // Closed in between, so that the second check can't pass on the window opened by the first
    // command.
    program->Form1.Unload();
    list().mnuFile3PlayDir_Click();
    EXPECT_TRUE(program->Form1.Visible());
    EXPECT_EQ(titles(), QStringList{"first.mp3"});
}

class Removing : public PlaylistFixture {
protected:
    void SetUp() override {
        list().Load();
        queueOf({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    }
};

// The same call is made twice. The first removes index 1 from both lists and leaves nothing
// selected, which is why the second has nothing to remove and shows the message.
TEST_F(Removing, SelTakesTheSelectedEntryOutOfBothListsThenComplains) {
    ASSERT_TRUE(list().List1().setListIndex(1));
    list().remOne_Click();
    EXPECT_EQ(titles(), (QStringList{"a.mp3", "c.mp3"}));
    EXPECT_EQ(paths(), (QStringList{"/m/a.mp3", "/m/c.mp3"}));
    EXPECT_EQ(list().List1().ListIndex(), -1);
    EXPECT_EQ(list().List2().ListIndex(), -1);
    EXPECT_TRUE(messageBoxes.shown.empty());

    list().remOne_Click();
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    // The spaces around the text are part of the comparison.
    EXPECT_EQ(messageBoxes.shown[0].text, "     No file selected    ");
    EXPECT_EQ(messageBoxes.shown[0].title, "Sorvel Mp3 Player -No file Selected");
    EXPECT_EQ(messageBoxes.shown[0].buttons, platform::MessageButtons::OK);
    EXPECT_EQ(messageBoxes.shown[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(titles(), (QStringList{"a.mp3", "c.mp3"}));
}

TEST_F(Removing, RemoveFromTheEntryMenuKeepsTitlesAndPathsPaired) {
    ASSERT_TRUE(list().List1().setListIndex(0));
    list().mnuFileRemove_Click();
    EXPECT_EQ(titles(), (QStringList{"b.mp3", "c.mp3"}));
    EXPECT_EQ(paths(), (QStringList{"/m/b.mp3", "/m/c.mp3"}));
    // The neighbour does not inherit the selection, so calling the command repeatedly can't eat
    // through the queue.
    EXPECT_EQ(list().List1().ListIndex(), -1);

    list().mnuFileRemove_Click();  // nothing selected: nothing happens, silently
    EXPECT_EQ(titles(), (QStringList{"b.mp3", "c.mp3"}));
    EXPECT_TRUE(messageBoxes.shown.empty());

    // After the first removal index 1 is c.mp3, so b.mp3 must be the one that remains.
    ASSERT_TRUE(list().List1().setListIndex(1));
    list().mnuFileRemove_Click();
    EXPECT_EQ(paths(), QStringList{"/m/b.mp3"});
}

// Clearing touches the lists and nothing else: whatever the player is doing goes on, and its log
// stays empty. The button and the menu command are both tried again on an empty queue, which must
// pass without a message.
TEST_F(Removing, ClearingEmptiesBothListsAndLeavesThePlayerAlone) {
    ASSERT_TRUE(list().List1().setListIndex(2));
    player->calls.clear();
    list().cmdRem_Click();
    list().remTwo_Click();
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_EQ(list().List1().ListIndex(), -1);
    EXPECT_TRUE(list().remOne().isHidden());
    EXPECT_TRUE(list().remTwo().isHidden());

    list().remTwo_Click();  // on an empty queue
    list().mnuFileClearPlaylist_Click();
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_TRUE(player->calls.isEmpty());
    EXPECT_TRUE(messageBoxes.shown.empty());
}

// Adds nothing to the fixture but a suite name of its own, so each test has to load the playlist
// window itself.
class EntryWindow : public PlaylistFixture {};

TEST_F(EntryWindow, ShowsTheSelectedEntrysPathUntilOk) {
    list().Load();
    queueOf({"/music/some folder/a.mp3", "/music/b.mp3"});
    ASSERT_TRUE(list().List1().setListIndex(0));
    list().mnuFilePlaylistInfo_Click();
    frmListEntry& entry = program->frmListEntry;
    ASSERT_TRUE(entry.Visible());
    // The entry window shows the full path from the hidden half of the pair, while the list goes
    // on showing the bare title.
    EXPECT_EQ(entry.Text1().Text(), "/music/some folder/a.mp3");
    EXPECT_EQ(list().List1().Text(), "a.mp3");
    EXPECT_EQ(entry.Label1().Caption(), "PlayList Entry");
    EXPECT_EQ(entry.Label2().Caption(), "OK");
    EXPECT_EQ(entry.Left(), 5910);
    EXPECT_EQ(entry.Top(), 4875);
    EXPECT_EQ(entry.Width(), 5280);
    EXPECT_EQ(entry.Height(), 750);

    // Overwrites the text by hand, so that the next call has to fill it in again although the
    // window is already open.
    entry.Text1().setText("edited");
    ASSERT_TRUE(list().List1().setListIndex(1));
    list().mnuFilePlaylistInfo_Click();  // shown again, with the entry now selected
    EXPECT_EQ(entry.Text1().Text(), "/music/b.mp3");

    // The OK "button" is a label, and clicking it ends the window. The queue keeps its paths, so
    // nothing typed into the text box reaches it.
    QTest::mouseClick(&entry.Label2(), Qt::LeftButton);
    EXPECT_FALSE(entry.isLoaded());
    EXPECT_EQ(paths(), (QStringList{"/music/some folder/a.mp3", "/music/b.mp3"}));
}

// Unlike the Sel button, this command does not complain about a missing selection: the window
// opens all the same, with no text.
TEST_F(EntryWindow, ShowsAnEmptyTextWhenNothingIsSelected) {
    list().Load();
    queueOf({"/music/a.mp3"});
    list().mnuFilePlaylistInfo_Click();
    EXPECT_TRUE(program->frmListEntry.Visible());
    EXPECT_EQ(program->frmListEntry.Text1().Text(), "");
}
