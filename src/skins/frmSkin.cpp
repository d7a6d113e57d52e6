/*
 * Builds the skin chooser and applies the skin picked in it. The constructor lays out the
 * controls, connectControls ties their mouse events to the handlers, and moves over the options or
 * the background write a hint into Label7. "OK" and "APPLY" both run applySelectedSkin, which
 * shows the playlist and equalizer, gives the three skinned windows their pictures and stores the
 * identifier under "load". Option1 to Option5 stand for the entries of SkinIds by position, so the
 * two orders must stay in step.
 */
#include "skins/frmSkin.h"

#include "app/Forms.h"
#include "skins/Settings.h"
#include "skins/Skin.h"

#include <QPainter>

namespace {

// Colours are written as 0x00BBGGRR, with red in the lowest byte: StatusColor is red 255, green
// 128, blue 0, an orange.
constexpr std::uint32_t IdleColor = 0x00404040;
constexpr std::uint32_t PressedColor = 0x00808080;
constexpr std::uint32_t StatusColor = 0x000080FF;

// An opaque circle whose diameter is the smaller side of its rectangle, centred in it, with a thin
// black border. Like the window's other drawings it takes no mouse events: they reach the window.
class Circle final : public QWidget {
public:
    Circle(QWidget* parent, std::uint32_t fill) : QWidget(parent), fill_(platform::vbColor(fill)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A widget of 129 by 73 pixels gives a diameter of 72 and a circle starting at (28.5,
        // 0.5). The half-pixel inset below then moves it to (29, 1) with a diameter of 71, so the
        // one-pixel border is not cut off at the widget's edge.
        const int diameter = std::min(width(), height()) - 1;
        const QRectF circle((width() - diameter) / 2.0, (height() - diameter) / 2.0, diameter, diameter);
        painter.setPen(Qt::black);
        painter.setBrush(fill_);
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor fill_;
};

// The window's controls handle their own mouse events: a press or a move over one of them is never
// the window's, so it neither drags the window nor sets the background's status text.
template <typename Control>
Control* own(Control* control) {
    control->setAttribute(Qt::WA_NoMousePropagation);
    return control;
}

// The parent need not be the form: Label7 is made inside Picture1, and its position counts from
// that box's corner.
platform::Label* label(QWidget& parent, const QString& caption, Qt::Alignment alignment, double left,
                       double top, double width, double height) {
    auto* made = own(new platform::Label(&parent));
    made->setCaption(caption);
    made->setAlignment(alignment);
    made->setPlace(static_cast<float>(left), static_cast<float>(top), width, height);
    return made;
}

// The buttons share one row: lefts of 840, 1680 and 2520 with a width of 735 leave gaps of 105.
platform::Label* labelButton(QWidget& parent, const QString& caption, double left) {
    platform::Label* made = label(parent, caption, Qt::AlignHCenter, left, 2640, 735, 255);
    made->setBackColor(IdleColor);
    made->setForeColor(StatusColor);
    return made;
}

platform::OptionButton* option(QWidget& parent, const QString& caption, double top, double width) {
    auto* made = own(new platform::OptionButton(&parent));
    made->setText(caption);
    made->setFont(platform::FontSpec{});
    made->setColors(0x00000000, 0x00FFFFFF);
    // A button fills its background from the button colour, which setColors leaves alone.
    made->setBackgroundRole(QPalette::Window);
    platform::place(*made, 120, top, width, 255);
    return made;
}

}  // namespace

frmSkinControls::frmSkinControls(platform::FormWidget& form) {
    form.setWindowTitle("frmSkin");
    form.setBackColor(0x00000000);
    platform::place(form, 5625, 4095, 4920, 3315);

    Label1 = label(form, " Skins Browser", Qt::AlignLeft, 0, 0, 4935, 255);
    Label1->setBackColor(0x00C00000);
    Label1->setForeColor(0x00FFFFFF);
    // Made after Label1, whose right end it overlaps. Later siblings lie on top in Qt, so the
    // other order would put the opaque title strip over the close mark.
    Label4 = label(form, "x", Qt::AlignHCenter, 4680, 0, 255, 255);
    Label4->setTransparent(true);
    Label4->setForeColor(0x00FFFFFF);
    Label4->setFont(platform::FontSpec{"Wingdings", 8.25});

    Option1 = option(form, "Default", 600, 855);
    Option2 = option(form, "Skin2(Blue)", 960, 1335);
    Option3 = option(form, "Skin3 (spherized)", 1320, 1575);
    Option4 = option(form, "Skin4 (RED)", 1680, 1455);
    Option5 = option(form, "Skin5 (Iron)", 2040, 1455);

    // The circle has to be made before Label6, which runs across its middle and would otherwise be
    // painted over.
    Shape1 = new Circle(&form, 0x000080FF);
    platform::place(*Shape1, 2040, 600, 1935, 1095);
    Label6 = label(form, "Skin Browser", Qt::AlignHCenter, 1920, 960, 2055, 255);
    Label6->setBackColor(IdleColor);
    Label6->setForeColor(StatusColor);

    Label2 = labelButton(form, "OK", 840);
    Label5 = labelButton(form, "APPLY", 1680);
    Label3 = labelButton(form, "CANCEL", 2520);

    Picture1 = own(new platform::PictureBox(&form));
    Picture1->setBackColor(IdleColor);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    platform::place(*Picture1, 0, 3000, 4935, 255);
    Label7 =
        label(*Picture1, "Choose a skin from above and click ok or Apply", Qt::AlignLeft, 0, 0, 3375, 255);
    Label7->setTransparent(true);
    Label7->setForeColor(StatusColor);

    txtLoad = own(new platform::TextBox(&form));
    txtLoad->setText("Text1");
    txtLoad->setFont(platform::FontSpec{});
    platform::place(*txtLoad, 3360, 1680, 1335, 285);
    // Never shown: applySelectedSkin passes the identifier through this box on its way to the
    // settings file.
    txtLoad->setVisible(false);

    // Each call puts its second widget right after its first, so the calls build the chain from
    // front to back. Picture1 comes between Option4 and Option5, which differs from the order on
    // screen.
    QWidget::setTabOrder(Option1, Option2);
    QWidget::setTabOrder(Option2, Option3);
    QWidget::setTabOrder(Option3, Option4);
    QWidget::setTabOrder(Option4, Picture1);
    QWidget::setTabOrder(Picture1, Option5);
}

Qt::WindowFlags frmSkin::windowFlags() const {
    // A tool window has no taskbar button.
    return Qt::Tool | Qt::FramelessWindowHint;
}

void frmSkin::connectControls(frmSkinControls& c) {
    using platform::MouseEvents;
    // The control is also the context object of its connection, so the connection ends when the
    // control is destroyed.
    QObject::connect(&MouseEvents::of(*c.Label1), &MouseEvents::MouseDown, c.Label1,
                     [this](int button) { Label1_MouseDown(button); });
    const std::pair<platform::OptionButton*, void (frmSkin::*)(int)> options[] = {
        {c.Option1, &frmSkin::Option1_MouseMove},
        {c.Option2, &frmSkin::Option2_MouseMove},
        {c.Option3, &frmSkin::Option3_MouseMove},
        {c.Option4, &frmSkin::Option4_MouseMove},
        {c.Option5, &frmSkin::Option5_MouseMove}};
    // The handler is copied into the lambda because the options array is gone once this function
    // returns, while the lambda runs on later mouse moves.
    for (const auto& [control, handler] : options)
        QObject::connect(&MouseEvents::of(*control), &MouseEvents::MouseMove, control,
                         [this, handler = handler](int button) { (this->*handler)(button); });

    MouseEvents& ok = MouseEvents::of(*c.Label2);
    QObject::connect(&ok, &MouseEvents::MouseDown, c.Label2,
                     [this](int button) { Label2_MouseDown(button); });
    QObject::connect(&ok, &MouseEvents::MouseUp, c.Label2, [this](int button) { Label2_MouseUp(button); });
    QObject::connect(&ok, &MouseEvents::Click, c.Label2, [this] { Label2_Click(); });
    MouseEvents& apply = MouseEvents::of(*c.Label5);
    QObject::connect(&apply, &MouseEvents::MouseDown, c.Label5,
                     [this](int button) { Label5_MouseDown(button); });
    QObject::connect(&apply, &MouseEvents::MouseUp, c.Label5, [this](int button) { Label5_MouseUp(button); });
    QObject::connect(&apply, &MouseEvents::Click, c.Label5, [this] { Label5_Click(); });
    QObject::connect(&MouseEvents::of(*c.Label3), &MouseEvents::Click, c.Label3, [this] { Label3_Click(); });
    QObject::connect(&MouseEvents::of(*c.Label4), &MouseEvents::Click, c.Label4, [this] { Label4_Click(); });
}

void frmSkin::Form_MouseDown(int) { program.Module1.DragForm(*this); }

// Brings the general prompt back once the pointer is over the background, which includes the
// circle. Over the other controls the last hint stays, since they keep their moves to themselves.
void frmSkin::Form_MouseMove(int) { ui().Label7->setCaption("Choose a skin and then click Ok or Apply"); }

void frmSkin::Label1_MouseDown(int) { program.Module1.DragForm(*this); }

void frmSkin::Option1_MouseMove(int) { ui().Label7->setCaption("Default Skin"); }
void frmSkin::Option2_MouseMove(int) { ui().Label7->setCaption("BLUE SKIN"); }
void frmSkin::Option3_MouseMove(int) { ui().Label7->setCaption("Spherized"); }
void frmSkin::Option4_MouseMove(int) { ui().Label7->setCaption("RED"); }
void frmSkin::Option5_MouseMove(int) { ui().Label7->setCaption("Iron"); }

void frmSkin::Label2_MouseDown(int) { ui().Label2->setBackColor(PressedColor); }
void frmSkin::Label2_MouseUp(int) { ui().Label2->setBackColor(IdleColor); }

void frmSkin::Label2_Click() {
    applySelectedSkin();
    // Unloading comes last: applySelectedSkin works through ui(), which would load the window
    // again.
    Unload();
}

void frmSkin::Label5_MouseDown(int) { ui().Label5->setBackColor(PressedColor); }
void frmSkin::Label5_MouseUp(int) { ui().Label5->setBackColor(IdleColor); }
void frmSkin::Label5_Click() { applySelectedSkin(); }

// Closing restores nothing: a skin already set with "APPLY" stays in place and stays stored.
void frmSkin::Label3_Click() { Unload(); }
void frmSkin::Label4_Click() { Unload(); }

void frmSkin::applySelectedSkin() {
    // Both windows are shown before the pictures are set, because a window that loads here runs
    // its own skin-load step with the skin stored so far and would otherwise cover the new
    // picture.
    program.frmList.Show();
    program.Equalizer.Show();
    // Only the tick marks: the items' own commands and the main window's "PL" and "EQ" boxes stay.
    program.frmList.mnuPlaylist().Checked = true;
    program.frmList.mnuEqualizer().Checked = true;

    const std::optional<QStringView> skin = selectedSkin();
    // With no option selected the windows are still shown and the ticks set, but pictures and
    // settings stay as they were.
    if (!skin) return;
    // The three windows read the stored skin only when they load, so the pictures are set here.
    setSkinPicture(program, program.frmMain, *skin, u"");
    // The results are not looked at: a window whose picture cannot be loaded keeps its old one,
    // and the choice is stored all the same.
    setSkinPicture(program, program.Equalizer, *skin, u"2");
    setSkinPicture(program, program.frmList, *skin, u"3");
    frmSkinControls& c = ui();
    // What is stored is the identifier, not the option's caption: "Skin3 (spherized)" is saved as
    // "L", the form that skinNamed accepts at the next load.
    c.txtLoad->setText(skin->toString());
    KeyName = "load";
    KeyValue = c.txtLoad->Text();
    WriteIni(program, KeyName, KeyValue);
}

std::optional<QStringView> frmSkin::selectedSkin() {
    frmSkinControls& c = ui();
    const platform::OptionButton* const options[] = {c.Option1, c.Option2, c.Option3, c.Option4, c.Option5};
    // The position in the array picks the skin: Option4 is at index 3, SkinIds[3] is "red", and
    // the equalizer then gets main2red.jpg.
    for (std::size_t i = 0; i < std::size(options); ++i)
        if (options[i]->Value()) return SkinIds[i];
    return std::nullopt;
}
