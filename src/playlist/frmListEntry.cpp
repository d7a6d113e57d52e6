#include "playlist/frmListEntry.h"

frmListEntryControls::frmListEntryControls(platform::FormWidget&) {}
