#include "playlist/frmList.h"

frmListControls::frmListControls(platform::FormWidget&) {}
