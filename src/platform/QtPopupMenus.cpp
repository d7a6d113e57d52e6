/*
 * Shows a MenuItem tree as a Qt popup at the mouse pointer and runs the picked item's handler. The
 * tree is copied recursively into a temporary QMenu whose actions merely record the choice; the
 * handler runs once that menu is destroyed.
 */
#include "platform/Menu.h"

#include <QCursor>
#include <QKeySequence>
#include <QMenu>

namespace platform {

namespace {

void fill(QMenu& target, MenuItem& source, MenuItem*& chosen) {
    for (auto& child : source.children) {
        if (!child->Visible) continue;
        if (child->isSeparator()) {
            target.addSeparator();
        } else if (!child->children.empty()) {
            QMenu* sub = target.addMenu(child->Caption);
            sub->setEnabled(child->Enabled);
            fill(*sub, *child, chosen);
        } else {
            QAction* action = target.addAction(child->Caption);
            action->setEnabled(child->Enabled);
            // Set before setChecked, which has no effect on an action that is not checkable.
            action->setCheckable(child->Checked);
            action->setChecked(child->Checked);
            if (!child->Shortcut.isEmpty()) action->setShortcut(QKeySequence(child->Shortcut));
            MenuItem* item = child.get();
            // The item pointer is copied, as the local ends with this pass; chosen is a reference
            // and must outlive the menu.
            QObject::connect(action, &QAction::triggered, [item, &chosen] { chosen = item; });
        }
    }
}

}  // namespace

void QtPopupMenus::popup(MenuItem& menu) {
    MenuItem* chosen = nullptr;
    std::function<void()> click;
    {
        QMenu qmenu;
        fill(qmenu, menu, chosen);
        qmenu.exec(QCursor::pos());
        // Copy the handler out: running it may unload the window that owns the menu.
        if (chosen) click = chosen->Click;
    }
    // Empty when the menu was dismissed or the item has no handler.
    if (click) click();
}

}  // namespace platform
