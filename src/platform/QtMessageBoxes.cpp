/*
 * Builds a Qt message box from the program's own icon and button values, blocks until the user
 * answers, and maps Qt's result back to a MessageAnswer. The box lives on the stack, so each call
 * starts afresh.
 */
#include "platform/MessageBoxes.h"

#include <QMessageBox>

namespace platform {

MessageAnswer QtMessageBoxes::show(const QString& text, const QString& title, MessageButtons buttons,
                                   MessageIcon icon) {
    QMessageBox box;
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    switch (buttons) {
        case MessageButtons::OK:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OKCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    // exec() returns the value of the standard button that ended the box. Escape on an OKCancel
    // box counts as Cancel, because Qt takes a Cancel button as the escape button.
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        // OK has no case of its own and arrives here.
        default:
            return MessageAnswer::OK;
    }
}

}  // namespace platform
