#pragma once

#include <memory>
#include <string>

namespace platform {

class Menu;

// One entry of a menu: a title that sends an action (by name) along the
// responder chain of the window it is chosen in, a submenu or a separator.
// The action goes to the first responder that has it; that responder also
// says whether the item is enabled, just before the item shows.
class MenuItem final {
public:
    // No action: the item is always disabled. The key equivalent is one
    // character typed with the command key (Ctrl); an upper-case letter adds Shift.
    MenuItem(std::string title, std::string action = {}, std::string keyEquivalent = {});
    static std::shared_ptr<MenuItem> separatorItem();

    const std::string& title() const { return itemTitle; }
    void setTitle(const std::string& title);
    const std::string& action() const { return itemAction; }
    const std::string& keyEquivalent() const { return key; }
    // The check mark.
    bool state() const { return on; }
    void setState(bool state);
    bool isSeparatorItem() const { return separator; }

    Menu* submenu() const { return sub.get(); }
    void setSubmenu(std::shared_ptr<Menu> submenu);

private:
    friend class Menu;

    std::string itemTitle;
    std::string itemAction;
    std::string key;
    bool on = false;
    bool separator = false;
    std::shared_ptr<Menu> sub;
    // The menu that holds the item, or none.
    Menu* owner = nullptr;
};

} // namespace platform
