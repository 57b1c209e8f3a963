#pragma once

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace platform {

class Menu;
class MenuItem;
class Window;

// A window's menu bar, built from the application's main menu: each window
// has its own (Linux has no menu bar for the whole application), and every
// change of the main menu reaches the bars of all windows. Items are
// validated against the window's responder chain before they show and
// before their key equivalents run. A bar that is not shown takes no room,
// and its key equivalents still work.
class WindowMenuBar final {
public:
    WindowMenuBar(Window& window, bool shown);
    ~WindowMenuBar();
    WindowMenuBar(const WindowMenuBar&) = delete;
    WindowMenuBar& operator=(const WindowMenuBar&) = delete;

    // 0 while there is no main menu.
    double height() const;
    void setWidth(double width);

    // Items were added, removed or given submenus: every bar is built again.
    static void menusDidChange();
    // An item's title or state changed: the bars show it.
    static void itemDidChange(const MenuItem& item);

private:
    void rebuild();
    // The items of the owner's submenu, validated each time the menu opens.
    void addItems(QMenu& qtMenu, const std::shared_ptr<MenuItem>& owner);
    void addItem(QMenu& qtMenu, const std::shared_ptr<MenuItem>& item);
    // Shows each item of the menu enabled as its target says.
    void validate(const Menu& menu);
    // Asks the item's target; answers whether the item is enabled.
    bool validate(MenuItem& item);
    void run(MenuItem& item);
    void show(const MenuItem& item);
    void enableAll(const Menu& menu);

    Window& window;
    const bool shown;
    QMenuBar* bar;
    std::vector<QMenu*> menus;
    std::vector<std::pair<const MenuItem*, QAction*>> actions;
    // The receiver of the menus' signals: replaced on each build, it cuts the
    // old menus off, and it goes with the bar, which Qt deletes later.
    std::unique_ptr<QObject> connections;
};

} // namespace platform
