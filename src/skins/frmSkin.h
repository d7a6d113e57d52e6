#pragma once

#include "app/Program.h"
#include "platform/Controls.h"

#include <optional>

struct frmSkinControls {
    explicit frmSkinControls(platform::FormWidget& form);

    platform::Label* Label1;  // title strip
    platform::Label* Label4;  // close mark
    platform::OptionButton* Option1;
    platform::OptionButton* Option2;
    platform::OptionButton* Option3;
    platform::OptionButton* Option4;
    platform::OptionButton* Option5;
    QWidget* Shape1;          // the circle
    platform::Label* Label6;  // the strip across the circle
    platform::Label* Label2;  // "OK"
    platform::Label* Label5;  // "APPLY"
    platform::Label* Label3;  // "CANCEL"
    platform::PictureBox* Picture1;
    platform::Label* Label7;  // status text, inside Picture1
    platform::TextBox* txtLoad;
};

// The skin chooser: five option buttons, "OK" and "APPLY" apply the selected skin to the main,
// equalizer and playlist windows and store it; "OK", "CANCEL" and the close mark close the window.
class frmSkin final : public Window<frmSkinControls> {
public:
    explicit frmSkin(Program& program) : Window(program, "frmSkin") {}

    // Window-level values: they survive unloads.
    QString KeyName;
    QString KeyValue;

    // Touching any of these loads the window, hidden.
    platform::Label& Label1() { return *ui().Label1; }
    platform::Label& Label2() { return *ui().Label2; }
    platform::Label& Label3() { return *ui().Label3; }
    platform::Label& Label4() { return *ui().Label4; }
    platform::Label& Label5() { return *ui().Label5; }
    platform::Label& Label6() { return *ui().Label6; }
    platform::Label& Label7() { return *ui().Label7; }
    platform::OptionButton& Option1() { return *ui().Option1; }
    platform::OptionButton& Option2() { return *ui().Option2; }
    platform::OptionButton& Option3() { return *ui().Option3; }
    platform::OptionButton& Option4() { return *ui().Option4; }
    platform::OptionButton& Option5() { return *ui().Option5; }
    QWidget& Shape1() { return *ui().Shape1; }
    platform::PictureBox& Picture1() { return *ui().Picture1; }
    platform::TextBox& txtLoad() { return *ui().txtLoad; }

    // Handlers. The press handlers of "OK" and "APPLY" take any button.
    void Form_MouseDown(int button) override;
    void Form_MouseMove(int button) override;
    void Label1_MouseDown(int button);
    void Option1_MouseMove(int button);
    void Option2_MouseMove(int button);
    void Option3_MouseMove(int button);
    void Option4_MouseMove(int button);
    void Option5_MouseMove(int button);
    void Label2_MouseDown(int button);
    void Label2_MouseUp(int button);
    void Label2_Click();
    void Label5_MouseDown(int button);
    void Label5_MouseUp(int button);
    void Label5_Click();
    void Label3_Click();
    void Label4_Click();

private:
    Qt::WindowFlags windowFlags() const override;
    void connectControls(frmSkinControls& controls) override;

    // The apply steps that "OK" and "APPLY" share.
    void applySelectedSkin();
    // The SkinId of the first selected option.
    std::optional<QStringView> selectedSkin();
};
