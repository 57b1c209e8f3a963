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
    int tag() const { return itemTag; }
    void setTag(int tag) { itemTag = tag; }
    // The check mark.
    bool state() const { return on; }
    void setState(bool state);
    // As the last validation left it.
    bool isEnabled() const { return enabled; }
    bool isSeparatorItem() const { return separator; }

    Menu* submenu() const { return sub.get(); }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    // The menu that holds the item, or none.
    Menu* menu() const { return owner; }

private:
    friend class Menu;
    friend class WindowMenuBar;

    std::string itemTitle;
    std::string itemAction;
    std::string key;
    int itemTag = 0;
    bool on = false;
    bool enabled = true;
    bool separator = false;
    std::shared_ptr<Menu> sub;
    Menu* owner = nullptr;
};

} // namespace platform
