#include "windows/frmAbout.h"

#include "platform/Numbers.h"

#include <QFile>

namespace {

// The label keeps its size whatever the text, so the credits must fit in it.
const char* const Credits =
    "Sorvel Mp3 Player\n\n"
    "A small skinned MP3 player for the desktop.\n\n"
    "Built on Qt, libmpg123 and libout123.";

}  // namespace

frmAboutControls::frmAboutControls(platform::FormWidget& form)
    : Timer1(new platform::Timer(&form)),
      Picture1(new platform::PictureBox(&form)),
      Label2(new platform::Label(Picture1)),
      Command1(new platform::CommandButton(&form)) {
    form.setWindowTitle("About Sorvel Mp3");
    form.setBackColor(0x00000000);
    if (QFile::exists(":/builtin/frmAbout.png")) form.setPicture(QImage(":/builtin/frmAbout.png"));
    platform::place(form, 7170, 4095, 4455, 3300);

    platform::place(*Picture1, 120, 240, 4215, 2055);
    Picture1->setBackColor(0x00000000);

    Label2->setPlace(360, 1800, 3255, 2415);
    Label2->setBackColor(0x00000000);
    Label2->setForeColor(0x000080FF);
    Label2->setAlignment(Qt::AlignHCenter);
    Label2->setFont({"Palatino Linotype", 12});
    Label2->setCaption(Credits);

    // A box's border lies outside the area its contents draw in; the credits scroll across the
    // viewport's top and bottom edges, so its border is drawn over them.
    auto* border = new platform::Shape(&form);
    platform::place(*border, 120, 240, 4215, 2055);
    border->setBorderColor(0x00808080);

    platform::place(*Command1, 240, 2400, 855, 255);
    Command1->setCaption("OK");

    Timer1->setInterval(25);

    // The viewport and the credits drag the window through their own handlers; a press on them must
    // not reach the background's as well, nor a press on OK any at all.
    for (QWidget* control : form.findChildren<QWidget*>()) control->setAttribute(Qt::WA_NoMousePropagation);
}

Qt::WindowFlags frmAbout::windowFlags() const { return Qt::Tool | Qt::FramelessWindowHint; }

void frmAbout::connectControls(frmAboutControls& controls) {
    QObject::connect(controls.Timer1, &platform::Timer::Tick, [this] { Timer1_Timer(); });
    QObject::connect(controls.Command1, &platform::CommandButton::Click, [this] { Command1_Click(); });
    QObject::connect(&platform::MouseEvents::of(*controls.Picture1), &platform::MouseEvents::MouseDown,
                     [this](int button) { Picture1_MouseDown(button); });
    QObject::connect(&platform::MouseEvents::of(*controls.Label2), &platform::MouseEvents::MouseDown,
                     [this](int button) { Label2_MouseDown(button); });
}

void frmAbout::Timer1_Timer() {
    platform::Label& credits = *ui().Label2;
    credits.setTop(platform::scrollStep(credits.Top(), credits.Height(),
                                        platform::pixelsToTwips(ui().Picture1->height())));
}

void frmAbout::Command1_Click() { Unload(); }

void frmAbout::Form_MouseDown(int) { program.Module1.DragForm(*this); }
void frmAbout::Picture1_MouseDown(int) { program.Module1.DragForm(*this); }
void frmAbout::Label2_MouseDown(int) { program.Module1.DragForm(*this); }
