#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class MenuItem;

// A titled list of menu items. The application's main menu is one such menu
// whose items' submenus are the menus of the menu bar (see Application).
class Menu final {
public:
    explicit Menu(std::string title = {});
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& title() const { return menuTitle; }
    const std::vector<std::shared_ptr<MenuItem>>& items() const { return menuItems; }

    // Appends the item, taking it from the menu that held it.
    void addItem(std::shared_ptr<MenuItem> item);
    void removeItem(MenuItem& item);
    // The first item of that title; none when there is no such item.
    MenuItem* itemWithTitle(const std::string& title) const;

private:
    std::string menuTitle;
    std::vector<std::shared_ptr<MenuItem>> menuItems;
};

} // namespace platform
