#include "windows/Equalizer.h"

EqualizerControls::EqualizerControls(platform::FormWidget&) {}
