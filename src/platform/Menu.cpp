/*
 * Finds a menu item by exact name, depth first, each parent before its children.
 */
#include "platform/Menu.h"

namespace platform {

MenuItem* MenuItem::find(const QString& name) {
    if (Name == name) return this;
    for (auto& child : children)
        if (MenuItem* found = child->find(name)) return found;
    return nullptr;
}

}  // namespace platform
