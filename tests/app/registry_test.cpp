/*
 * Checks how the program object loads, shows and unloads its windows, and when the program ends. A
 * window is loaded by the first touch of one of its properties and stays hidden until shown;
 * unloading the last one sets the fixture's ended flag. The last test checks the main window's
 * frame, place and size.
 */
#include "support/ProgramFixture.h"

#include <QWidget>

class Registry : public ProgramFixture {};

TEST_F(Registry, NothingIsLoadedUntilTouched) {
    EXPECT_FALSE(program->anyLoaded());
    program->frmAbout.Unload();  // closing a window that is not loaded does nothing
    EXPECT_FALSE(program->frmAbout.isLoaded());
    EXPECT_FALSE(ended);

    EXPECT_GE(program->frmAbout.Left(), 0);  // touching a property loads, hidden
    EXPECT_TRUE(program->frmAbout.isLoaded());
    EXPECT_FALSE(program->frmAbout.Visible());
}

TEST_F(Registry, UnloadingTheLastWindowEndsTheProgram) {
    program->frmMain.Show();
    // A second window, loaded but never shown: unloading it must not end the program while the
    // main one is still loaded.
    program->frmList.Load();
    program->frmList.Unload();
    EXPECT_FALSE(ended);
    program->frmMain.Unload();
    EXPECT_TRUE(ended);
}

TEST_F(Registry, AWindowSystemCloseUnloadsTheWindow) {
    program->frmMain.Show();
    program->frmMain.widget().close();
    EXPECT_FALSE(program->frmMain.isLoaded());
    EXPECT_TRUE(ended);
}

TEST_F(Registry, TheOldWidgetOutlivesAnUnloadUntilTheEventLoopRuns) {
    program->frmMain.Show();
    // A QPointer turns null when its widget is deleted, so it shows the moment of deletion without
    // keeping the widget alive.
    QPointer<QWidget> old = &program->frmMain.widget();
    program->frmMain.Unload();
    EXPECT_TRUE(old);  // a handler of the window may still be running
    program->frmMain.Load();
    // Loading again before the event loop has run builds a second widget beside the old one.
    EXPECT_NE(old.data(), &program->frmMain.widget());
    // The event loop runs here and carries out the postponed deletion.
    settle();
    EXPECT_FALSE(old);
}

TEST_F(Registry, EndClosesEverythingAtOnce) {
    program->frmMain.Show();
    program->End();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(program->frmMain.Visible());
}

class MainWindowFrame : public ProgramFixture {};

TEST_F(MainWindowFrame, StartsFramelessAtItsPlaceAndSize) {
    program->frmMain.Show();
    QWidget& window = program->frmMain.widget();
    EXPECT_EQ(window.windowTitle(), "Sorvel Mp3");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.windowType(), Qt::Window);  // shown in the taskbar
    EXPECT_EQ(program->frmMain.Width(), 4455);
    EXPECT_EQ(program->frmMain.Height(), 1815);
    // The same size in pixels, at 15 twips each: 4455 / 15 = 297 and 1815 / 15 = 121.
    EXPECT_EQ(window.size(), QSize(297, 121));
    EXPECT_EQ(program->frmMain.Left(), 5370);
    EXPECT_EQ(program->frmMain.Top(), 3840);
}
