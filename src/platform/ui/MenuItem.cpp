/*
 * Holds an item's data and tells WindowMenuBar about changes: a new title or state is reported for
 * this item alone, a new submenu as a change of the menus. Setting an equal title or state reports
 * nothing.
 */
#include "platform/ui/MenuItem.h"

#include "platform/ui/Menu.h"
#include "platform/ui/detail/WindowMenuBar.h"

namespace platform {

MenuItem::MenuItem(std::string title, std::string action, std::string keyEquivalent)
    : itemTitle(std::move(title)), itemAction(std::move(action)), key(std::move(keyEquivalent)) {}

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
    auto item = std::make_shared<MenuItem>("");
    item->separator = true;
    return item;
}

void MenuItem::setTitle(const std::string& title) {
    if (title == itemTitle) return;
    itemTitle = title;
    WindowMenuBar::itemDidChange(*this);
}

void MenuItem::setState(bool state) {
    if (state == on) return;
    on = state;
    WindowMenuBar::itemDidChange(*this);
}

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu) {
    // The item shares ownership of its submenu, which submenu() hands out as a plain pointer.
    sub = std::move(submenu);
    WindowMenuBar::menusDidChange();
}

} // namespace platform
