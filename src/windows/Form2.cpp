#include "windows/Form2.h"

Form2Controls::Form2Controls(platform::FormWidget&) {}
