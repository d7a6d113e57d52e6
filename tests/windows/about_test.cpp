#include "platform/Numbers.h"
#include "support/ProgramFixture.h"

#include <QTest>

TEST(ScrollStep, RestartsOnlyOnceTheLabelHasWhollyPassedTheEdge) {
    struct Case {
        float place, size, container, expected;
    } cases[] = {
        {1800, 2415, 2055, 1790},    // on its way
        {-2415, 2415, 2055, -2425},  // exactly minus the size: still moves on
        {-2414.5, 2415, 2055, -2424.5},
        {-2415.5, 2415, 2055, 2049},  // just past: back at the far edge, 5 on
        {-2420, 2415, 2055, 2049},
        {-3000, 1000, 2535, 2529},  // the title strip's width
        {0, 0, 100, -10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(platform::scrollStep(c.place, c.size, c.container), c.expected) << c.place;
}

class AboutBox : public ProgramFixture {
protected:
    frmAbout& about() { return program->frmAbout; }
    float creditsTop() { return about().Label2().Top(); }

    // Ticks until the credits come back in at the viewport's bottom; the number of ticks it took.
    int ticksToNextPass() {
        for (int tick = 1; tick <= 10000; ++tick) {
            const float before = creditsTop();
            about().Timer1_Timer();
            if (creditsTop() > before) return tick;
        }
        return -1;
    }
};

TEST_F(AboutBox, OpensAtItsPlaceWithTheCreditsLowInTheViewport) {
    about().Show();
    EXPECT_EQ(about().Left(), 7170);
    EXPECT_EQ(about().Top(), 4095);
    EXPECT_EQ(about().Width(), 4455);
    EXPECT_EQ(about().Height(), 3300);
    EXPECT_FLOAT_EQ(creditsTop(), 1800);
    EXPECT_EQ(about().Label2().Height(), 2415);
    EXPECT_EQ(about().Picture1().height(), 2055 / 15);
    EXPECT_TRUE(about().Timer1().isRunning());
    EXPECT_EQ(about().Timer1().Interval(), 25);
    EXPECT_TRUE(about().Label2().Caption().contains("Sorvel Mp3 Player"));
    EXPECT_FALSE(about().Picture().isNull());
}

TEST_F(AboutBox, TheFirstPassRunsFrom1800AndLaterOnesFromTheViewportsBottom) {
    about().Show();
    // 1800 down to -2420 in 422 ticks of 10; the 423rd brings it back at 2055 - 6.
    EXPECT_EQ(ticksToNextPass(), 423);
    EXPECT_FLOAT_EQ(creditsTop(), 2049);
    // 2049 down to -2421 in 447 ticks; then back again.
    EXPECT_EQ(ticksToNextPass(), 448);
    EXPECT_FLOAT_EQ(creditsTop(), 2049);
}

TEST_F(AboutBox, ATopOfExactlyMinusTheHeightMovesOnOnce) {
    about().Show();
    about().Label2().setTop(-2415);
    about().Timer1_Timer();
    EXPECT_FLOAT_EQ(creditsTop(), -2425);
    about().Timer1_Timer();
    EXPECT_FLOAT_EQ(creditsTop(), 2049);
}

TEST_F(AboutBox, TheTimerScrollsTheCredits) {
    about().Show();
    QTest::qWait(120);
    EXPECT_LT(creditsTop(), 1800);
}

TEST_F(AboutBox, OkClosesItAndTheNextOpeningStartsAgain) {
    about().Show();
    for (int i = 0; i < 30; ++i) about().Timer1_Timer();
    about().Show();  // shown again while open: the scroll goes on
    EXPECT_FLOAT_EQ(creditsTop(), 1500);

    QTest::mouseClick(&about().Command1(), Qt::LeftButton);
    EXPECT_FALSE(about().isLoaded());
    settle();
    about().Show();
    EXPECT_FLOAT_EQ(creditsTop(), 1800);
}
