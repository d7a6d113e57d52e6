#include "mp3info/mp3Info.h"

mp3InfoControls::mp3InfoControls(platform::FormWidget&) {}
