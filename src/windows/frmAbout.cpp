#include "windows/frmAbout.h"

frmAboutControls::frmAboutControls(platform::FormWidget&) {}
