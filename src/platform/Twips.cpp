/*
 * Turns a 32-bit colour value into a QColor, either from a fixed table of system colours or from
 * its three colour bytes.
 */
#include "platform/Twips.h"

namespace platform {

QColor vbColor(std::uint32_t value) {
    if (value & 0x80000000u) {
        switch (value & 0xFFu) {
            case 0x05:
                return QColor(0xFF, 0xFF, 0xFF);  // window background
            case 0x08:
                return QColor(0x00, 0x00, 0x00);  // window text
            case 0x0F:
                return QColor(0xD4, 0xD0, 0xC8);  // button face
            case 0x12:
                return QColor(0x00, 0x00, 0x00);  // button text
            case 0x10:
                return QColor(0x80, 0x80, 0x80);  // button shadow
            case 0x14:
                return QColor(0xFF, 0xFF, 0xFF);  // button highlight
            default:
                return QColor(0xD4, 0xD0, 0xC8);
        }
    }
    // Red is the lowest byte, the reverse of the usual RRGGBB order: 0x00FF8000 gives red 0, green
    // 128, blue 255.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace platform
