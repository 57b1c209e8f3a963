/*
 * Keeps the item list and each item's back pointer to its menu in step: an item's owner is set
 * while a menu lists it and cleared when it leaves. Adding and removing both report to
 * WindowMenuBar, after the list has changed.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/MenuItem.h"
#include "platform/ui/detail/WindowMenuBar.h"

#include <algorithm>

namespace platform {

Menu::Menu(std::string title) : menuTitle(std::move(title)) {}

// Items are shared and may outlive the menu, so their back pointers are cleared.
Menu::~Menu() {
    for (const auto& item : menuItems)
        item->owner = nullptr;
}

void Menu::addItem(std::shared_ptr<MenuItem> item) {
    if (!item) return;
    // Adding an item this menu already holds therefore moves it to the end.
    if (item->owner) item->owner->removeItem(*item);
    item->owner = this;
    menuItems.push_back(std::move(item));
    WindowMenuBar::menusDidChange();
}

void Menu::removeItem(MenuItem& item) {
    const auto found = std::find_if(menuItems.begin(), menuItems.end(),
                                    [&](const auto& held) { return held.get() == &item; });
    // An item of another menu is left as it is, owner included.
    if (found == menuItems.end()) return;
    // Held until the end: the menu may have been the only owner.
    const std::shared_ptr<MenuItem> keep = *found;
    menuItems.erase(found);
    item.owner = nullptr;
    WindowMenuBar::menusDidChange();
}

MenuItem* Menu::itemWithTitle(const std::string& title) const {
    const auto found = std::find_if(menuItems.begin(), menuItems.end(),
                                    [&](const auto& item) { return item->title() == title; });
    return found == menuItems.end() ? nullptr : found->get();
}

} // namespace platform
