#include "player/frmMain.h"

frmMainControls::frmMainControls(platform::FormWidget& form) {
    form.setWindowTitle("Sorvel Mp3");
    form.setBackColor(0x00E0E0E0);
    platform::place(form, 5370, 3840, 5565, 3810);
}

void frmMain::Form_Load() {
    setHeight(1815);
    setWidth(4455);
}
