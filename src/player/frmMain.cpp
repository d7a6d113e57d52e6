#include "player/frmMain.h"

#include "platform/Numbers.h"
#include "playlist/frmList.h"
#include "skins/Settings.h"

#include <QFile>
#include <QIcon>

#include <cstdio>
#include <vector>

namespace {

using platform::FontSpec;

// Stands in for the media player when none is wired in, so that the window still works: it holds the
// name it is given and reports the start of an empty file.
class SilentPlayer final : public platform::MediaPlayer {
public:
    SilentPlayer() { std::fprintf(stderr, "Sorvel Mp3: no media player available, nothing will sound\n"); }
    bool setPlayerFileName(const QString& name) override {
        name_ = name;
        return true;
    }
    QString PlayerFileName() const override { return name_; }
    bool PlayerPlay() override { return true; }
    bool PlayerPause() override { return true; }
    bool PlayerStop() override { return true; }
    std::optional<double> PlayerDuration() const override { return 0.0; }
    std::optional<double> PlayerPosition() const override { return 0.0; }
    bool setPlayerPosition(double) override { return true; }
    bool setPlayerVolume(int) override { return true; }
    bool setPlayerBalance(int balance) override {
        balance_ = balance;
        return true;
    }
    std::optional<int> PlayerBalance() const override { return balance_; }

private:
    QString name_;
    int balance_ = 0;
};

const FontSpec terminalBold{"Terminal", 6, true};

platform::CommandButton* transportButton(QWidget& form, double left, const QString& caption, bool bold) {
    auto* button = new platform::CommandButton(&form);
    platform::place(*button, left, 1440, 375, 255);
    button->setCaption(caption);
    button->setFont({"Webdings", 9.75, bold});
    return button;
}

platform::CheckBox* toggleBox(QWidget& form, double left, double top, double width, double height,
                              const QString& caption, const FontSpec& font) {
    auto* box = new platform::CheckBox(&form);
    platform::place(*box, left, top, width, height);
    box->setCaption(caption);
    box->setFont(font);
    return box;
}

platform::Label* label(QWidget& parent, float left, float top, double width, double height,
                       const QString& caption, const FontSpec& font, std::uint32_t foreColor) {
    auto* made = new platform::Label(&parent);
    made->setPlace(left, top, width, height);
    made->setCaption(caption);
    made->setFont(font);
    made->setForeColor(foreColor);
    return made;
}

platform::TextBox* textBox(QWidget& form, double left, double top, double width, double height) {
    auto* box = new platform::TextBox(&form);
    platform::place(*box, left, top, width, height);
    return box;
}

// A small readout box: its text sits flush in the box, as the few pixels of height leave no room for
// margins.
platform::TextBox* readoutBox(QWidget& form, double left, double top, double width, double height,
                              std::uint32_t back, std::uint32_t fore, const QString& text,
                              const FontSpec& font) {
    auto* box = textBox(form, left, top, width, height);
    box->setColors(back, fore);
    box->setFont(font);
    box->setText(text);
    box->setTextMargins(0, 0, 0, 0);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

}  // namespace

frmMainControls::frmMainControls(platform::FormWidget& form) {
    form.setWindowTitle("Sorvel Mp3");
    form.setBackColor(0x00E0E0E0);
    if (QFile::exists(":/builtin/frmMain.png")) form.setPicture(QImage(":/builtin/frmMain.png"));
    if (QFile::exists(":/builtin/icon.png")) form.setWindowIcon(QIcon(":/builtin/icon.png"));
    platform::place(form, 5370, 3840, 5565, 3810);

    // Controls that the window draws itself (labels, lines) lie under the ones with windows of their own.
    std::vector<QWidget*> drawnOnTheWindow;

    // The skin identifier and the path box are never shown.
    txtLoad = textBox(form, 720, 3000, 1935, 285);
    txtLoad->hide();
    Timer2 = new platform::Timer(&form);
    Timer2->setInterval(10);
    Text1 = textBox(form, 120, 2520, 2055, 285);
    Text1->hide();
    Timer1 = new platform::Timer(&form);
    Timer1->setInterval(1);

    OptRes = toggleBox(form, 3360, 1440, 375, 180, "Q", {"Wingdings 3", 8.25});
    OptRND = toggleBox(form, 2520, 1440, 735, 195, "Shuffle", terminalBold);
    Command5 = transportButton(form, 2040, "5", true);
    Command4 = transportButton(form, 120, "7", true);
    cmdplay = transportButton(form, 480, "4", true);
    Command3 = transportButton(form, 1560, "8", true);
    Command1 = transportButton(form, 840, ";", true);
    Command7 = transportButton(form, 1200, "<", false);
    Check2 = toggleBox(form, 3960, 1200, 255, 195, "EQ", terminalBold);
    Check1 = toggleBox(form, 3600, 1200, 255, 195, "PL", terminalBold);
    for (platform::CheckBox* box : {Check2, Check1}) {
        box->setBackColor(0x000000FF);
        box->setForeColor(0x00FFFFFF);
    }

    HScroll2 = new platform::ScrollBar(&form);
    platform::place(*HScroll2, 2880, 960, 1215, 135);
    HScroll2->setRange(-5000, 5000);
    HScroll2->setSingleStep(1);
    HScroll2->setPageStep(1);
    HScroll1 = new platform::ScrollBar(&form);
    platform::place(*HScroll1, 1560, 960, 1095, 135);
    HScroll1->setRange(0, 2500);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);

    Text4 = readoutBox(form, 2520, 720, 375, 195, 0x000080FF, 0x80000008, "49", terminalBold);
    Text5 = readoutBox(form, 1680, 720, 375, 195, 0x000080FF, 0x80000008, "128", terminalBold);
    Text5->setLocked(true);
    Text5->setCursor(Qt::ArrowCursor);
    Text2 =
        readoutBox(form, 480, 600, 735, 255, 0x00000000, 0x00C0C0C0, "------", {"Roman", 8.25, false, true});
    Text2->setBorder(false);

    Picture1 = new platform::PictureBox(&form);
    platform::place(*Picture1, 1560, 360, 2535, 255);
    Picture1->setBorder(false);
    Picture1->setBackColor(0x00000000);
    Text6 = label(*Picture1, 1800, 0, 3015, 255, "Label6", {"Terminal", 4.5, true}, 0x000080FF);
    Text6->setTransparent(true);

    Slider1 = new platform::Slider(&form);
    platform::place(*Slider1, 600, 1200, 2775, 135);

    lblTime = label(form, 480, 360, 615, 255, "00:00", {"Palatino Linotype", 8.25, true}, 0x0080FFFF);
    lblTime->setAlignment(Qt::AlignHCenter);
    lblTime->setBackColor(0x00FF0000);
    Label3 = label(form, 3960, 0, 255, 135, "-", {"Wingdings 2", 6}, 0x00000040);
    Label3->setBorder(true);
    Label5 = label(form, 0, 0, 255, 135, "8", {"Wingdings 2", 6, true}, 0x00404080);
    drawnOnTheWindow.insert(drawnOnTheWindow.end(), {lblTime, Label3, Label5});
    drawnOnTheWindow.push_back(new platform::Line(&form, 1440, 240, 1440, 960, 0x80000005));
    drawnOnTheWindow.push_back(new platform::Line(&form, 240, 960, 1440, 960, 0x00FFFFFF));
    drawnOnTheWindow.push_back(new platform::Line(&form, 240, 240, 240, 960, 0x80000005));
    drawnOnTheWindow.push_back(new platform::Line(&form, 240, 240, 1440, 240, 0x00FFFFFF));
    Label4 = label(form, 4200, 0, 255, 255, "x", {"Wingdings", 8.25, true}, 0x00808080);
    drawnOnTheWindow.push_back(Label4);
    drawnOnTheWindow.push_back(new platform::Line(&form, 120, 1800, 4440, 1800));
    Label2 = label(form, 2880, 720, 375, 135, "khz", terminalBold, 0x00C0C0C0);
    Label1 = label(form, 2040, 720, 375, 135, "kbps", terminalBold, 0x00C0C0C0);
    for (platform::Label* unit : {Label2, Label1}) unit->setBackColor(0x00000000);
    drawnOnTheWindow.insert(drawnOnTheWindow.end(), {Label2, Label1});
    for (platform::Label* centred : {Label3, Label5, Label4, Label2, Label1})
        centred->setAlignment(Qt::AlignHCenter);
    for (platform::Label* transparent : {Label3, Label5, Label4}) transparent->setTransparent(true);

    for (auto it = drawnOnTheWindow.rbegin(); it != drawnOnTheWindow.rend(); ++it) (*it)->lower();

    // Every control takes its own presses and moves, so that only the bare background reaches the
    // window's handlers; buttons take the focus when clicked, as the bars' focus rules expect. No
    // control offers a menu of its own: the bars' scroll menu and the readouts' edit menu would open
    // where a right press must open nothing.
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (!child->testAttribute(Qt::WA_TransparentForMouseEvents))
            child->setAttribute(Qt::WA_NoMousePropagation);
        child->setContextMenuPolicy(Qt::PreventContextMenu);
        if (qobject_cast<platform::CommandButton*>(child)) child->setFocusPolicy(Qt::StrongFocus);
    }
}

void frmMain::connectControls(frmMainControls& c) {
    if (program.platform.makePlayer) c.MediaPlayer1 = program.platform.makePlayer();
    if (!c.MediaPlayer1) c.MediaPlayer1 = std::make_unique<SilentPlayer>();
    c.CommonDialog1 = std::make_unique<platform::CommonDialog>(program.platform.fileDialogs);

    using platform::CheckBox;
    using platform::CommandButton;
    using platform::ScrollBar;
    using platform::Slider;
    using platform::Timer;
    QObject::connect(c.MediaPlayer1.get(), &platform::MediaPlayer::PlayerEndOfStream, c.MediaPlayer1.get(),
                     [this](int result) { MediaPlayer1_EndOfStream(result); });
    QObject::connect(c.cmdplay, &CommandButton::Click, c.cmdplay, [this] { cmdplay_Click(); });
    QObject::connect(c.Command1, &CommandButton::Click, c.Command1, [this] { Command1_Click(); });
    QObject::connect(c.Command7, &CommandButton::Click, c.Command7, [this] { Command7_Click(); });
    QObject::connect(c.Command3, &CommandButton::Click, c.Command3, [this] { Command3_Click(); });
    QObject::connect(c.Command4, &CommandButton::Click, c.Command4, [this] { Command4_Click(); });
    QObject::connect(c.Command5, &CommandButton::Click, c.Command5, [this] { Command5_Click(); });
    QObject::connect(c.OptRND, &CheckBox::Click, c.OptRND, [this] { OptRND_Click(); });
    QObject::connect(c.Slider1, &Slider::Click, c.Slider1, [this] { Slider1_Click(); });
    QObject::connect(c.Slider1, &Slider::Scroll, c.Slider1, [this] { Slider1_Scroll(); });

    QObject::connect(c.Timer1, &Timer::Tick, c.Timer1, [this] { Timer1_Timer(); });
    QObject::connect(c.Timer2, &Timer::Tick, c.Timer2, [this] { Timer2_Timer(); });
    QObject::connect(c.HScroll1, &ScrollBar::Change, c.HScroll1, [this] { HScroll1_Change(); });
    QObject::connect(c.HScroll1, &ScrollBar::Scroll, c.HScroll1, [this] { HScroll1_Scroll(); });
    QObject::connect(c.HScroll1, &ScrollBar::GotFocus, c.HScroll1, [this] { HScroll1_GotFocus(); });
    QObject::connect(c.HScroll1, &ScrollBar::LostFocus, c.HScroll1, [this] { HScroll1_LostFocus(); });
    QObject::connect(c.HScroll2, &ScrollBar::Change, c.HScroll2, [this] { HScroll2_Change(); });
    QObject::connect(c.HScroll2, &ScrollBar::Scroll, c.HScroll2, [this] { HScroll2_Scroll(); });
    QObject::connect(c.HScroll2, &ScrollBar::GotFocus, c.HScroll2, [this] { HScroll2_GotFocus(); });
    QObject::connect(c.HScroll2, &ScrollBar::LostFocus, c.HScroll2, [this] { HScroll2_LostFocus(); });

    connectDockingSurfaces(c);
}

void frmMain::Form_Load() {
    // Runs the volume bar's Change at once: the player gets its volume before anything else.
    (void)HScroll1().setValue(1700);
    setHeight(1815);
    setWidth(4455);
    Text6().setCaption("Artist -Song");
    skinLoadStep(program, *this, KeyName, KeyValue, txtLoad(), "");
}

// ---- Shared steps

bool frmMain::setSliderMaxFromDuration() {
    const std::optional<double> duration = MediaPlayer1().PlayerDuration();
    if (!duration) return false;
    const std::optional<int> seconds = platform::roundToWhole<int>(*duration);
    return seconds && Slider1().setMax(*seconds);
}

int frmMain::shufflePick(int count) {
    program.platform.random.Randomize();
    return static_cast<int>(program.platform.random.Rnd() * count);
}

// ---- Transport

// The transport hands the player the entry's path: its title may be a bare name, which would resolve
// against whatever folder is current.

void frmMain::cmdplay_Click() {
    Text1().setText(program.frmList.List2().Text());
    // From here on a failing step is skipped.
    (void)MediaPlayer1().setPlayerFileName(Text1().Text());
    if (Text1().Text().isEmpty()) return;
    (void)MediaPlayer1().PlayerPlay();
    (void)setSliderMaxFromDuration();
}

void frmMain::Command1_Click() {
    if (!MediaPlayer1().PlayerFileName().isEmpty()) (void)MediaPlayer1().PlayerPause();
}

void frmMain::Command7_Click() {
    (void)Slider1().setValue(0);
    lblTime().setCaption("--:--:--");
    (void)MediaPlayer1().PlayerStop();
}

void frmMain::Command3_Click() {
    platform::ListBox& list1 = program.frmList.List1();
    // A failing step is skipped: on the last entry, or in an empty queue, the selection stays.
    if (OptRND().Value() == 1)
        (void)list1.setListIndex(shufflePick(list1.ListCount()));
    else
        (void)list1.setListIndex(list1.ListIndex() + 1);
    // List2 follows List1's selection.
    (void)MediaPlayer1().setPlayerFileName(program.frmList.List2().Text());
    (void)setSliderMaxFromDuration();
}

void frmMain::Command4_Click() {
    platform::ListBox& list1 = program.frmList.List1();
    platform::ListBox& list2 = program.frmList.List2();
    // The first failing step ends the click.
    if (list1.ListCount() == 0) return;
    if (list1.ListIndex() >= 1) {
        if (!list2.setListIndex(list2.ListIndex() - 1)) return;
        if (!list1.setListIndex(list1.ListIndex() - 1)) return;
    } else {
        if (!list2.setListIndex(list2.ListCount() - 1)) return;
        if (!list1.setListIndex(list1.ListCount() - 1)) return;
    }
    if (!MediaPlayer1().setPlayerFileName(list2.Text())) return;
    (void)setSliderMaxFromDuration();
}

void frmMain::Command5_Click() {
    // A cancel or a failure ends the click without a message. The queue is replaced only once a file
    // has been chosen: a cancel must not cost the user the playlist.
    const std::optional<platform::ChosenFile> chosen = platform::ChooseMp3File(CommonDialog1());
    if (!chosen) return;
    platform::ListBox& list1 = program.frmList.List1();
    platform::ListBox& list2 = program.frmList.List2();
    list1.Clear();
    list2.Clear();
    if (!list1.AddItem(chosen->title)) return;
    if (!list2.AddItem(chosen->path)) return;
    program.frmList.Show();
}

void frmMain::OptRND_Click() { OptRND().setBackColor(OptRND().Value() == 1 ? 0x00008000 : 0x8000000F); }

void frmMain::Slider1_Click() { (void)MediaPlayer1().setPlayerPosition(Slider1().Value()); }

void frmMain::Slider1_Scroll() { Slider1_Click(); }

// ---- End-of-file advance

void frmMain::MediaPlayer1_EndOfStream(int /*result*/) {
    platform::ListBox& list1 = program.frmList.List1();
    platform::ListBox& list2 = program.frmList.List2();

    if (OptRND().Value() == 1) {
        // An empty queue selects nothing, and the empty text goes to the player.
        (void)list1.setListIndex(shufflePick(list1.ListCount()));
        const QString entry = list2.Text();
        if (!MediaPlayer1().setPlayerFileName(entry)) return;
        if (!entry.isEmpty()) {
            if (!MediaPlayer1().PlayerPlay()) return;
            (void)setSliderMaxFromDuration();
            return;
        }
        program.platform.messageBoxes.show("No file to play", "Error", platform::MessageButtons::OK,
                                           platform::MessageIcon::None);
        return;
    }

    if (OptRND().Value() == 0 && OptRes().Value() == 0) {
        // On the last entry playback ends with the queue.
        if (list1.ListIndex() != list1.ListCount() - 1) {
            if (!list1.setListIndex(list1.ListIndex() + 1)) return;
            Text1().setText(list2.Text());
            // The file starts by itself once its name is written.
            if (!MediaPlayer1().setPlayerFileName(Text1().Text())) return;
            (void)setSliderMaxFromDuration();
        }
    }

    if (OptRes().Value() == 1 && OptRND().Value() == 0) {
        // Repeat stops after each file; after the last one only the selection returns to the first.
        if (list1.ListIndex() == list1.ListCount() - 1) (void)list1.setListIndex(0);
    }
}
