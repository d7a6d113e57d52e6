/*
 * Declares message boxes behind an abstract interface, so callers can hold a MessageBoxes
 * reference without depending on the Qt-backed class.
 */
#pragma once

#include <QString>

namespace platform {

enum class MessageButtons { OK, OKCancel, YesNo };
enum class MessageIcon { None, Exclamation, Information, Critical };
enum class MessageAnswer { OK, Cancel, Yes, No };

// Message boxes wait for the user and return the button chosen.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const QString& text, const QString& title,
                               MessageButtons buttons = MessageButtons::OK,
                               MessageIcon icon = MessageIcon::None) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    // The default buttons and icon are declared only on the base class, so a call through this
    // type must pass both.
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons,
                       MessageIcon icon) override;
};

}  // namespace platform
