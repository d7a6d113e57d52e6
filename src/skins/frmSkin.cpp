#include "skins/frmSkin.h"

frmSkinControls::frmSkinControls(platform::FormWidget&) {}
