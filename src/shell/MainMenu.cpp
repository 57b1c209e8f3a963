/*
 * Builds the application's menu bar from tables of entries. The helper menu turns one table into a
 * submenu and hangs it under an item with the same title; makeMainMenu adds these items to the bar
 * from left to right.
 */
#include "shell/MainMenu.h"

#include "platform/ui/MenuItem.h"

#include <initializer_list>
#include <string>

using platform::Menu;
using platform::MenuItem;

namespace {

// One row of a menu table: the item's title, the name of the action it sends and its key. The
// pointers are to string literals, which outlive the table.
struct Entry {
    const char* title;
    const char* action;
    // Rows that give no third value get an empty key.
    const char* key = "";
};

// A menu of the entries; an entry without a title is a separator.
std::shared_ptr<MenuItem> menu(const char* title, std::initializer_list<Entry> entries) {
    auto submenu = std::make_shared<Menu>(title);
    for (const Entry& entry : entries)
        submenu->addItem(*entry.title ? std::make_shared<MenuItem>(entry.title, entry.action, entry.key)
                                      : MenuItem::separatorItem());
    auto item = std::make_shared<MenuItem>(title);
    item->setSubmenu(std::move(submenu));
    return item;
}

} // namespace

std::shared_ptr<Menu> makeMainMenu() {
    auto main = std::make_shared<Menu>();
    // Actions are given by name as plain text, so the compiler does not notice when a name here
    // and its handler part ways.
    main->addItem(menu("Glissara", {{"Server URL…", "glissaraURLWindow"},
                                    {"Check for Update…", "checkForAppUpdate"},
                                    {"Visit Glissara Website", "visitAppWebsite"},
                                    {"", ""},
                                    {"Show Debug Menu", "toggleDebugMenu"},
                                    {"", ""},
                                    {"Quit Glissara", "terminate", "q"}}));
    main->addItem(menu("File", {{"Close Window", "performClose", "w"},
                                {"Close All Windows", "closeAllWindows"},
                                {"", ""},
                                {"Print…", "printWindow", "p"}}));
    main->addItem(menu("View", {{"Larger Schedule Text", "increaseTextSize", "+"},
                                {"Smaller Schedule Text", "decreaseTextSize", "-"}}));
    main->addItem(menu("Data", {{"Refresh Rink List", "masterRefresh"}}));
    main->addItem(menu("Window", {{"Main Window", "mainWindow", "1"},
                                  {"Today Window", "todayWindow", "t"},
                                  {"Error Log", "errorLogWindow"},
                                  {"", ""},
                                  {"Kiosk Mode", "toggleKioskMode"}}));
    return main;
}
