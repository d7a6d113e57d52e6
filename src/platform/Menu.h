#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// One item of a window's menu tree. A caption of "-" is a separator. The top-level item of a popup
// menu is never shown itself: its children are.
class MenuItem {
public:
    MenuItem(QString name, QString caption) : Name(std::move(name)), Caption(std::move(caption)) {}

    QString Name;
    QString Caption;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    // Shown beside the caption, e.g. "Ctrl+F4"; the window that owns the menu binds the key itself.
    QString Shortcut;
    std::function<void()> Click;

    MenuItem& add(QString name, QString caption, std::function<void()> click = {}) {
        children.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
        children.back()->Click = std::move(click);
        return *children.back();
    }
    MenuItem* find(const QString& name);
    bool isSeparator() const { return Caption == "-"; }

    std::vector<std::unique_ptr<MenuItem>> children;
};

// Pops up a menu at the pointer and waits; the chosen item's Click runs after the menu has closed.
class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    virtual void popup(MenuItem& menu) = 0;
};

class QtPopupMenus final : public PopupMenus {
public:
    void popup(MenuItem& menu) override;
};

}  // namespace platform
