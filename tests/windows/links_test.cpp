/*
 * Tests the links window through its widgets: what hovering shows, what a press opens, where the
 * labels lie and what a new opening resets. Hovering is watched through two things that change
 * separately, the status text and the colours of the eleven links. Presses are watched through the
 * addresses that the fixture's shell records. Links are numbered from 1, while the tables here and
 * Form2Links count from 0, hence the n - 1 throughout.
 */
#include "support/ProgramFixture.h"

#include <QTest>

#include <set>

class LinksWindow : public ProgramFixture {
protected:
    // Each test starts with the window open and nothing hovered yet.
    void SetUp() override { links().Show(); }
    Form2& links() { return program->Form2; }

    // Gathers the red links and records a failure for one that is neither red nor blue. Comparing
    // the returned set therefore also proves that the links left out of it are blue.
    std::set<int> redLinks() {
        std::set<int> red;
        for (int n = 1; n <= 11; ++n) {
            const QColor colour = links().link(n).ForeColor();
            if (colour == QColor(0xFF, 0, 0))
                red.insert(n);
            else
                EXPECT_EQ(colour, QColor(0, 0, 0xFF)) << "link " << n;
        }
        return red;
    }
    QString status() { return links().Label4().Caption(); }

    // A point of the panel that no link covers.
    QPoint panelGap() { return QPoint(2, links().Picture1().height() - 3); }
};

TEST_F(LinksWindow, EveryLinkHasItsDescription) {
    // nullptr marks links 1 and 6, whose text is only required not to be blank. All eleven must
    // still match the description in Form2Links.
    const char* expected[] = {nullptr,
                              " Offers Euro hits and Us top 40",
                              "New Hits ",
                              "New Mp3s. Dutch top 40. Us top40",
                              "Huge Mp3 Archive and Lots of Lyrics",
                              nullptr,
                              "Latest Hits and Album Search",
                              "New Releases, Summer hits, trance and club, full albums",
                              "New Releases,Dance Classix, trance and club, full albums",
                              "New Releases and Mp3 Archives",
                              "New mp3s"};
    EXPECT_EQ(status(), "Select Link to Visit");
    for (int n = 1; n <= 11; ++n) {
        platform::Label& link = links().link(n);
        QTest::mouseMove(&link, QPoint(3, 3));
        if (expected[n - 1])
            EXPECT_EQ(status(), expected[n - 1]) << "link " << n;
        else
            EXPECT_FALSE(status().trimmed().isEmpty()) << "link " << n;
        EXPECT_EQ(status(), Form2Links[n - 1].description);
    }
}

// The steps share one window with no reset, so their order matters. After link 3 and then link 2
// both are red, because entering a link does not clear the one before. Four other surfaces leave
// that as it is; the bare panel turns them all blue but keeps the last status text. Link 11 comes
// twice to show that hovering again changes nothing.
TEST_F(LinksWindow, HoverTurnsALinkRedUntilThePanelItselfIsCrossed) {
    enum Over { Link, Panel, Header, Background, StatusStrip, StatusText };
    struct Step {
        Over over;
        // Read only for Link steps; the others carry 0, which shows up just in the failure text.
        int n;
        QString status;
        std::set<int> red;
    } steps[] = {
        {Link, 3, "New Hits ", {3}},
        {Link, 2, " Offers Euro hits and Us top 40", {2, 3}},
        {Header, 0, " Offers Euro hits and Us top 40", {2, 3}},
        {Background, 0, " Offers Euro hits and Us top 40", {2, 3}},
        {StatusStrip, 0, " Offers Euro hits and Us top 40", {2, 3}},
        {StatusText, 0, " Offers Euro hits and Us top 40", {2, 3}},
        {Panel, 0, " Offers Euro hits and Us top 40", {}},
        {Link, 11, "New mp3s", {11}},
        {Link, 11, "New mp3s", {11}},
        {Panel, 0, "New mp3s", {}},
    };
    for (const Step& step : steps) {
        switch (step.over) {
            case Link:
                QTest::mouseMove(&links().link(step.n), QPoint(4, 4));
                break;
            case Panel:
                QTest::mouseMove(&links().Picture1(), panelGap());
                break;
            case Header:
                QTest::mouseMove(&links().Label1(), QPoint(4, 4));
                break;
            case Background:
                QTest::mouseMove(&links().widget(), QPoint(3, 25));
                break;
            case StatusStrip:
                QTest::mouseMove(&links().Picture2(), QPoint(2, 2));
                break;
            case StatusText:
                QTest::mouseMove(&links().Label4(), QPoint(4, 4));
                break;
        }
        // over prints as its place in the enum, from 0 for Link to 5 for StatusText.
        EXPECT_EQ(status(), step.status) << "step over " << step.over << " " << step.n;
        EXPECT_EQ(redLinks(), step.red) << "step over " << step.over << " " << step.n;
    }
}

TEST_F(LinksWindow, APressWithAnyButtonOpensTheLinksAddress) {
    // Gathers the addresses so that the count of 11 at the end catches two links sharing one.
    std::set<QString> distinct;
    for (int n = 1; n <= 11; ++n) {
        const QString address = Form2Links[n - 1].address;
        EXPECT_TRUE(platform::isOpenableAddress(address)) << address.toStdString();
        EXPECT_TRUE(address.startsWith("https://")) << address.toStdString();
        distinct.insert(address);
        // Link 1 shows a name instead of its address; its caption is checked after the loop.
        if (n > 1) {
            EXPECT_EQ(links().link(n).Caption(), address);
        }
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            shell.opened.clear();
            QTest::mousePress(&links().link(n), button, {}, QPoint(4, 4));
            QTest::mouseRelease(&links().link(n), button, {}, QPoint(4, 4));
            // Compared after the release, so press and release together must open the address
            // exactly once.
            EXPECT_EQ(shell.opened, std::vector<QString>{address}) << "link " << n << " button " << button;
        }
    }
    EXPECT_EQ(distinct.size(), 11u);
    EXPECT_EQ(links().link(1).Caption(), "Free Music Archive");
    EXPECT_TRUE(windowMove.moved.empty());
    EXPECT_TRUE(links().isLoaded());
    EXPECT_EQ(status(), "Select Link to Visit");  // a press alone changes neither colour nor status
    EXPECT_TRUE(redLinks().empty());
}

TEST_F(LinksWindow, PressesOffTheLinksOpenNothing) {
    // One point on each surface around the links, chosen so that no link lies under it.
    std::vector<std::pair<QWidget*, QPoint>> spots{{&links().Picture1(), panelGap()},
                                                   {&links().Picture2(), QPoint(2, 2)},
                                                   {&links().Label4(), QPoint(4, 4)},
                                                   {&links().Label1(), QPoint(4, 4)},
                                                   {&links().widget(), QPoint(3, 25)}};
    for (auto [widget, spot] : spots) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(widget, button, {}, spot);
            QTest::mouseRelease(widget, button, {}, spot);
        }
    }
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(LinksWindow, LinksLieAtTheirPlacesInThePanel) {
    const int widths[] = {3255, 3735, 4215, 3255, 3975, 3975, 4095, 4455, 3255, 4215, 3615};
    // Listed rather than built from n, since the numbers do not run on: link 3 is Label14, and
    // Label4 is the status text.
    const char* names[] = {"Label2", "Label3", "Label14", "Label5",  "Label6", "Label7",
                           "Label8", "Label9", "Label10", "Label11", "Label12"};
    for (int n = 1; n <= 11; ++n) {
        platform::Label& link = links().link(n);
        EXPECT_EQ(link.parentWidget(), &links().Picture1());
        EXPECT_EQ(link.objectName(), names[n - 1]);
        // Tops go up by 360 twips, from 120 for link 1 to 120 + 3600 = 3720 for link 11. The
        // geometry is relative to the parent, which is why the parent is checked as well.
        EXPECT_EQ(link.geometry(), platform::twipsRect(120, 120 + 360 * (n - 1), widths[n - 1], 255)) << n;
        EXPECT_TRUE(link.fontSpec().underline);
    }
    EXPECT_EQ(links().Width(), 4995);
    EXPECT_EQ(links().Height(), 5835);
}

TEST_F(LinksWindow, ExitClosesItAndANewOpeningStartsBlue) {
    QTest::mouseMove(&links().link(5), QPoint(4, 4));
    // Without a link that is red before the closing, finding none red after the new opening would
    // prove nothing, so the test stops here if the hover failed.
    ASSERT_EQ(redLinks(), std::set<int>{5});
    EXPECT_EQ(links().Label13().Caption(), " EXIT");
    QTest::mouseClick(&links().Label13(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(links().isLoaded());
    settle();
    // The same form object is shown again, so the blue links and the first status text must come
    // from the new opening.
    links().Show();
    EXPECT_TRUE(redLinks().empty());
    EXPECT_EQ(status(), "Select Link to Visit");
}
