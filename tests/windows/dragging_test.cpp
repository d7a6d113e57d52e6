/*
 * Checks which mouse presses on the equalizer, about and links windows start a window move, and of
 * which window. One table pairs a surface with a point on it and the name expected to be moved.
 * The loop presses that point with three buttons, restarting the program each time, so 15 surfaces
 * make 45 independent runs. The outcome is read from the list of moves that the fixture's
 * windowMove has recorded.
 */
#include "support/ProgramFixture.h"

#include <QTest>

#include <functional>

// Which presses move which of the companion windows: each surface for each button, on a fresh run.
class CompanionDragging : public ProgramFixture {};

TEST_F(CompanionDragging, EachSurfaceMovesItsOwnWindowWithAnyButton) {
    struct Surface {
        const char* what;
        // A lookup rather than a stored reference, so that each round fetches the widget from the
        // current program after restart().
        std::function<QWidget&(Program&)> widget;
        QPoint spot;    // in the surface's own pixels, clear of the controls on it
        QString moves;  // the window moved; empty: none
    } surfaces[] = {
        {"equalizer background",
         [](Program& p) -> QWidget& { return p.Equalizer.widget(); },
         {3, 3},
         "Equalizer"},
        {"equalizer Auto", [](Program& p) -> QWidget& { return p.Equalizer.Check1(); }, {5, 5}, ""},
        {"equalizer Presets", [](Program& p) -> QWidget& { return p.Equalizer.Command1(); }, {5, 5}, ""},
        {"equalizer preamp bar", [](Program& p) -> QWidget& { return p.Equalizer.VScroll2(); }, {5, 30}, ""},
        {"about background", [](Program& p) -> QWidget& { return p.frmAbout.widget(); }, {3, 3}, "frmAbout"},
        {"about viewport", [](Program& p) -> QWidget& { return p.frmAbout.Picture1(); }, {5, 5}, "frmAbout"},
        {"about credits", [](Program& p) -> QWidget& { return p.frmAbout.Label2(); }, {50, 20}, "frmAbout"},
        {"about OK", [](Program& p) -> QWidget& { return p.frmAbout.Command1(); }, {5, 5}, ""},
        {"links background", [](Program& p) -> QWidget& { return p.Form2.widget(); }, {3, 25}, "Form2"},
        {"links header", [](Program& p) -> QWidget& { return p.Form2.Label1(); }, {5, 5}, "Form2"},
        {"links panel", [](Program& p) -> QWidget& { return p.Form2.Picture1(); }, {2, 290}, ""},
        {"links link", [](Program& p) -> QWidget& { return p.Form2.link(4); }, {5, 5}, ""},
        {"links status strip", [](Program& p) -> QWidget& { return p.Form2.Picture2(); }, {2, 2}, ""},
        {"links status text", [](Program& p) -> QWidget& { return p.Form2.Label4(); }, {5, 5}, ""},
        {"links EXIT", [](Program& p) -> QWidget& { return p.Form2.Label13(); }, {5, 5}, ""},
    };
    for (const Surface& surface : surfaces) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            restart();
            windowMove.moved.clear();
            QWidget& widget = surface.widget(*program);
            widget.window()->show();
            // Press only: a release would click OK or EXIT and the window would go.
            QTest::mousePress(&widget, button, {}, surface.spot);
            // The whole list is compared, so a second move of the right window fails just as a
            // move of the wrong one does.
            const std::vector<QString> expected =
                surface.moves.isEmpty() ? std::vector<QString>{} : std::vector<QString>{surface.moves};
            EXPECT_EQ(windowMove.moved, expected) << surface.what << ", button " << button;
            // Ends the press only after the check, so whatever the release sets off cannot change
            // what was compared.
            QTest::mouseRelease(&widget, button, {}, surface.spot);
        }
    }
}
