// The "PL" and "EQ" boxes, the main menu's "Playlist" and "Equalizer" toggles and the skin chooser
// each open and close the companions and tick the menu items; minimise and restore follow the boxes.

#include "integration/WholeProgram.h"

namespace {

enum class Step { MenuPlaylist, MenuEqualizer, PlBox, EqBox, SkinApply };

const char* nameOf(Step step) {
    switch (step) {
        case Step::MenuPlaylist:
            return "\"Playlist\"";
        case Step::MenuEqualizer:
            return "\"Equalizer\"";
        case Step::PlBox:
            return "\"PL\" box";
        case Step::EqBox:
            return "\"EQ\" box";
        case Step::SkinApply:
            return "skin APPLY";
    }
    return "?";
}

// What the user sees of both companions: the tick in the main menu, whether the window is on the
// screen, and the main window's box.
struct Seen {
    bool playlistTicked;
    bool playlistShown;
    int plBox;
    bool equalizerTicked;
    bool equalizerShown;
    int eqBox;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* out) {
    *out << "Playlist " << (s.playlistTicked ? "ticked" : "unticked")
         << (s.playlistShown ? " shown" : " not shown") << " PL=" << s.plBox << ", Equalizer "
         << (s.equalizerTicked ? "ticked" : "unticked") << (s.equalizerShown ? " shown" : " not shown")
         << " EQ=" << s.eqBox;
}

}  // namespace

class CompanionWindows : public WholeProgram {
protected:
    void chooseFromMainMenu(const QString& item) {
        popupMenus.choices = {item};
        pressOn(main().widget(), Qt::RightButton, QPoint{3, 60});
        releaseOn(main().widget(), Qt::RightButton, QPoint{3, 60});
        ASSERT_TRUE(popupMenus.choices.empty()) << item.toStdString() << " was not offered";
    }
    void run(Step step) {
        switch (step) {
            case Step::MenuPlaylist:
                return chooseFromMainMenu("mnuPlaylist");
            case Step::MenuEqualizer:
                return chooseFromMainMenu("mnuEqualizer");
            case Step::PlBox:
                return clickOn(main().Check1());
            case Step::EqBox:
                return clickOn(main().Check2());
            case Step::SkinApply:
                chooseFromMainMenu("mnuOptionsSkins");
                ASSERT_TRUE(program->frmSkin.Visible());
                return clickOn(program->frmSkin.Label5());
        }
    }
    // Looks without touching: reading a tick of an unloaded playlist window would load it.
    Seen seen() {
        const bool listLoaded = list().isLoaded();
        const bool equalizerLoaded = program->Equalizer.isLoaded();
        return {listLoaded && list().mnuPlaylist().Checked,
                listLoaded && list().Visible(),
                main().Check1().Value(),
                listLoaded && list().mnuEqualizer().Checked,
                equalizerLoaded && program->Equalizer.Visible(),
                main().Check2().Value()};
    }
    // The flags say what is loaded, whatever the boxes and ticks say.
    void expectFlagsFollowTheWindows() {
        EXPECT_EQ(program->Module1.PlaylistShown, list().isLoaded() ? -1 : 0);
        EXPECT_EQ(program->Module1.EqualizerOpen, program->Equalizer.isLoaded() ? -1 : 0);
        EXPECT_EQ(program->Module1.EqualizerShown, program->Equalizer.isLoaded() ? -1 : 0);
    }
};

// The ticks follow the counters, which restart at every load of the playlist window; the boxes and the
// skin chooser tick the items without counting.
TEST_F(CompanionWindows, TheTogglesTickByTheParityOfTheirCounters) {
    struct Sequence {
        const char* name;
        std::vector<std::pair<Step, Seen>> steps;
    } sequences[] = {
        {"menu from the first load",
         {{Step::MenuPlaylist, {true, true, 1, false, false, 0}},
          {Step::MenuPlaylist, {false, false, 0, false, false, 0}},
          {Step::MenuPlaylist, {true, true, 1, false, false, 0}}}},
        {"the PL box ticks without counting",
         {{Step::PlBox, {true, true, 1, false, false, 0}},
          {Step::MenuPlaylist, {true, true, 1, false, false, 0}},
          {Step::MenuPlaylist, {false, false, 0, false, false, 0}},
          {Step::MenuPlaylist, {true, true, 1, false, false, 0}}}},
        {"the PL box's untick reloads the playlist, which restarts the count",
         {{Step::PlBox, {true, true, 1, false, false, 0}},
          {Step::PlBox, {false, false, 0, false, false, 0}},
          {Step::MenuPlaylist, {true, true, 1, false, false, 0}}}},
        {"the skin chooser ticks both",
         {{Step::SkinApply, {true, true, 0, true, true, 0}},
          {Step::MenuPlaylist, {true, true, 1, true, true, 0}},
          {Step::MenuEqualizer, {true, true, 1, true, true, 1}},
          // The reload of the playlist window restarts the equalizer's count and clears its tick too.
          {Step::MenuPlaylist, {false, false, 0, false, true, 1}},
          {Step::MenuEqualizer, {false, false, 0, true, true, 1}},
          {Step::MenuEqualizer, {false, false, 0, false, false, 0}}}},
        {"the skin chooser after the menu",
         {{Step::MenuPlaylist, {true, true, 1, false, false, 0}},
          {Step::SkinApply, {true, true, 1, true, true, 0}},
          {Step::MenuPlaylist, {false, false, 0, false, true, 0}},
          {Step::MenuEqualizer, {false, false, 0, true, true, 1}}}},
        {"the EQ box ticks without counting",
         {{Step::EqBox, {false, false, 0, true, true, 1}},
          {Step::MenuEqualizer, {false, false, 0, true, true, 1}},
          {Step::MenuEqualizer, {false, false, 0, false, false, 0}}}},
        {"the EQ box's untick leaves the equalizer's count",
         {{Step::MenuEqualizer, {false, false, 0, true, true, 1}},
          {Step::EqBox, {false, false, 0, false, false, 0}},
          {Step::MenuEqualizer, {false, false, 0, false, false, 0}},
          {Step::MenuEqualizer, {false, false, 0, true, true, 1}}}},
    };
    for (const Sequence& sequence : sequences) {
        restartProgram();
        int number = 0;
        for (const auto& [step, expected] : sequence.steps) {
            SCOPED_TRACE(testing::Message()
                         << sequence.name << ", step " << ++number << ": " << nameOf(step));
            run(step);
            EXPECT_EQ(seen(), expected);
            expectFlagsFollowTheWindows();
        }
    }
}

TEST_F(CompanionWindows, UntickingPLWritesTheQueueAndLoadsItBackHidden) {
    clickOn(main().Check1());
    queueOf({"/m/a.mp3", "/m/b.mp3"});
    QPointer<QWidget> before = &list().widget();

    clickOn(main().Check1());

    EXPECT_EQ(fileBytes("load1.lst"), "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), "a.mp3\r\nb.mp3\r\n");
    ASSERT_TRUE(list().isLoaded());
    EXPECT_FALSE(list().Visible());
    EXPECT_EQ(items(list().List1()), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_EQ(program->Module1.PlaylistShown, -1);
    settle();
    EXPECT_FALSE(before);
}

// The menu's untick ends the playlist window from its own handler, and the "PL" box that it unticks
// ends the window again and loads it once more, all before that handler returns.
TEST_F(CompanionWindows, ThePlaylistsOwnUntickReentersIt) {
    clickOn(main().Check1());
    queueOf({"/m/a.mp3", "/m/b.mp3"});
    chooseFromMainMenu("mnuPlaylist");  // ticks again: the box showed the window without counting
    recordUnloads();
    QPointer<QWidget> before = &list().widget();

    chooseFromMainMenu("mnuPlaylist");

    ASSERT_EQ(unloadOrder(), (std::vector<QString>{"frmList", "frmList"}));
    EXPECT_EQ(unloads[0].load2, "a.mp3\r\nb.mp3\r\n");
    EXPECT_EQ(unloads[1].load2, "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(main().Check1().Value(), 0);
    ASSERT_TRUE(list().isLoaded());
    EXPECT_FALSE(list().Visible());
    EXPECT_FALSE(list().mnuPlaylist().Checked);
    EXPECT_EQ(list().PlaylistClicks, 1);
    EXPECT_EQ(items(list().List2()), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_FALSE(ended);
    settle();
    EXPECT_FALSE(before);

    // The fresh window works: the next "Playlist" shows it and ticks the box.
    chooseFromMainMenu("mnuPlaylist");
    EXPECT_TRUE(list().Visible());
    EXPECT_EQ(main().Check1().Value(), 1);
}

TEST_F(CompanionWindows, MinimiseHidesOrEndsByTheBoxesAndRestoreShowsWhatWasHidden) {
    struct Case {
        const char* name;
        std::vector<Step> setUp;
        bool playlistKept, equalizerKept;  // hidden by the minimise, rather than ended
        bool listsWritten;
    } cases[] = {
        {"both boxes ticked", {Step::PlBox, Step::EqBox}, true, true, false},
        {"PL ticked, the equalizer never opened", {Step::PlBox}, true, false, false},
        {"PL ticked, the equalizer shown by a skin", {Step::PlBox, Step::SkinApply}, true, false, false},
        {"EQ ticked, the playlist shown by a skin", {Step::SkinApply, Step::EqBox}, false, true, true},
        {"both unticked, both shown by a skin", {Step::SkinApply}, false, false, true},
        {"both unticked, nothing open", {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartProgram();
        main().Move(1500, 3000);
        for (Step step : c.setUp) run(step);
        if (list().isLoaded()) queueOf({"/m/a.mp3"});
        if (list().isLoaded()) list().Move(2250, 4500);
        if (program->Equalizer.isLoaded()) program->Equalizer.Move(3000, 4500);

        clickOn(main().Label3());

        EXPECT_EQ(main().WindowState(), platform::vbMinimized);
        EXPECT_EQ(list().isLoaded(), c.playlistKept);
        EXPECT_EQ(program->Equalizer.isLoaded(), c.equalizerKept);
        if (c.playlistKept) {
            EXPECT_FALSE(list().Visible());
        }
        if (c.equalizerKept) {
            EXPECT_FALSE(program->Equalizer.Visible());
        }
        EXPECT_EQ(QFile::exists(programFile("load1.lst")), c.listsWritten);
        expectFlagsFollowTheWindows();

        main().widget().showNormal();  // as the window system restores it

        EXPECT_EQ(main().WindowState(), platform::vbNormal);
        EXPECT_EQ(list().isLoaded() && list().Visible(), c.playlistKept);
        EXPECT_EQ(program->Equalizer.isLoaded() && program->Equalizer.Visible(), c.equalizerKept);
        if (c.playlistKept) {
            EXPECT_EQ(list().widget().pos(), QPoint(150, 300));
        }
        if (c.equalizerKept) {
            EXPECT_EQ(program->Equalizer.widget().pos(), QPoint(200, 300));
        }
        if (c.playlistKept) {
            EXPECT_EQ(items(list().List2()), QStringList{"/m/a.mp3"});
        }
    }
}

TEST_F(CompanionWindows, AMinimiseThatEndedThePlaylistWroteItsQueue) {
    run(Step::SkinApply);
    queueOf({"/m/a.mp3", "/m/b.mp3"});
    clickOn(main().Label3());
    EXPECT_EQ(fileBytes("load1.lst"), "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), "a.mp3\r\nb.mp3\r\n");
}
