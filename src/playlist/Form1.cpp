#include "playlist/Form1.h"

Form1Controls::Form1Controls(platform::FormWidget&) {}
