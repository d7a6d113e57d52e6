// Applies each skin through the skin chooser to the real generated pictures and writes a picture of the
// three skinned windows, docked, into the build folder (skin-screenshots/NAME.png).

#include "support/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

class SkinScreenshots : public ProgramFixture {
protected:
    void SetUp() override {
        const QDir build(SORVEL_BUILD_DIR);
        for (const QString& name : build.entryList({"main*.jpg"}, QDir::Files))
            QFile::copy(build.filePath(name), programFile(name));
        if (!QFile::exists(programFile("main3Iron.jpg"))) GTEST_SKIP() << "the skin pictures are not built";
    }

    // The main, equalizer and playlist windows as they stand on the screen, one under the other.
    QImage docked() {
        program->frmMain.DockWindows();
        QList<QWidget*> windows{&program->frmMain.widget(), &program->Equalizer.widget(),
                                &program->frmList.widget()};
        QRect area;
        for (QWidget* window : windows) area |= window->geometry();
        QImage shot(area.size(), QImage::Format_RGB32);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        for (QWidget* window : windows) painter.drawPixmap(window->pos() - area.topLeft(), window->grab());
        return shot;
    }
};

TEST_F(SkinScreenshots, EachSkinLooksItsOwn) {
    const QString folder = QString(SORVEL_BUILD_DIR) + "/skin-screenshots";
    QDir().mkpath(folder);
    program->frmMain.Show();
    struct Skin {
        const char* id;
        platform::OptionButton& (frmSkin::*option)();
    } skins[] = {{"default", &frmSkin::Option1},
                 {"blue", &frmSkin::Option2},
                 {"L", &frmSkin::Option3},
                 {"red", &frmSkin::Option4},
                 {"Iron", &frmSkin::Option5}};
    QList<QImage> shots;
    for (const Skin& skin : skins) {
        SCOPED_TRACE(skin.id);
        program->frmSkin.Show();
        (program->frmSkin.*skin.option)().setValue(true);
        program->frmSkin.Label2_Click();  // "OK"
        const QImage shot = docked();
        EXPECT_TRUE(shot.save(folder + "/" + skin.id + ".png"));
        for (const QImage& other : shots) EXPECT_NE(shot, other);
        shots << shot;
    }
}

}  // namespace
