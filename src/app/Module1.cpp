/*
 * Hands the form's widget to the shared mover, which starts the move.
 */
#include "app/Module1.h"

#include "platform/Form.h"
#include "platform/WindowMove.h"

void Module1::DragForm(platform::Form& window) { windowMove_.startMove(window.widget()); }
