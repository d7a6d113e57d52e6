#include "platform/Fonts.h"
#include "support/ProgramFixture.h"

#include <QFontMetrics>

// The windows were laid out for the original faces: the faces that stand in for them must not make a
// caption run past its box or off its window.
class LaidOutCaptions : public ProgramFixture {
protected:
    static int widthOf(const platform::Label& label, const QString& text) {
        return QFontMetrics(platform::toQFont(label.fontSpec())).horizontalAdvance(text);
    }
};

TEST_F(LaidOutCaptions, TheEqualizersPreampStaysInsideTheWindow) {
    Equalizer& equalizer = program->Equalizer;
    equalizer.Show();
    const platform::Label& preamp = equalizer.Label1();
    EXPECT_LE(preamp.x() + widthOf(preamp, preamp.Caption()), equalizer.widget().width());
}

TEST_F(LaidOutCaptions, AnHoursTimeFitsTheTimeReadout) {
    program->frmMain.Show();
    const platform::Label& time = program->frmMain.lblTime();
    EXPECT_LE(widthOf(time, "60:00"), time.width());
}

TEST_F(LaidOutCaptions, EveryLinkFitsItsLabel) {
    Form2& links = program->Form2;
    links.Show();
    for (int n = 1; n <= 11; ++n) {
        const platform::Label& link = links.link(n);
        EXPECT_LE(widthOf(link, link.Caption()), link.width()) << link.Caption().toStdString();
    }
}
