/*
 * Mirrors the application's main menu into one QMenuBar per window. The bars register themselves
 * in a shared list, through which a change of the menus rebuilds them and a change of one item
 * updates its actions in place. A rebuild walks the menu tree, pairs items with their QActions and
 * ties Qt's signals to a throwaway receiver object. Opening a menu validates its items, closing it
 * enables them again, and a triggered action is validated once more before its target performs it.
 */
#include "platform/ui/detail/WindowMenuBar.h"

#include "platform/ui/ActionTarget.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace platform {

namespace {

std::vector<WindowMenuBar*>& allBars() {
    static std::vector<WindowMenuBar*> bars;
    return bars;
}

// Qt reads a single & as the mark of a mnemonic.
QString qtTitle(const std::string& title) {
    return toQt(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Builds the Qt shortcut from a single character, whose case decides on Shift: "s" gives Ctrl+S
// and "S" gives Ctrl+Shift+S. An empty or longer string gives an empty sequence, that is no
// shortcut.
QKeySequence shortcut(const std::string& keyEquivalent) {
    const QString key = toQt(keyEquivalent);
    if (key.size() != 1) return {};
    const QString shift = key.front().isUpper() ? QStringLiteral("Shift+") : QString();
    return QKeySequence(QStringLiteral("Ctrl+") + shift + key.toUpper());
}

} // namespace

WindowMenuBar::WindowMenuBar(Window& window, bool shown)
    : window(window), shown(shown), bar(new QMenuBar(window.widget())),
      connections(std::make_unique<QObject>()) {
    // Keeps the bar inside the window, where height() and setWidth() place it, instead of handing
    // it to a desktop-wide menu bar.
    bar->setNativeMenuBar(false);
    allBars().push_back(this);
    rebuild();
}

WindowMenuBar::~WindowMenuBar() {
    auto& bars = allBars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

double WindowMenuBar::height() const {
    return menus.empty() || !shown ? 0 : bar->sizeHint().height();
}

void WindowMenuBar::setWidth(double width) {
    bar->setGeometry(0, 0, int(width), int(height()));
}

void WindowMenuBar::menusDidChange() {
    // Loops over a copy, because a rebuild calls out to the window, and a bar registered meanwhile
    // could reallocate the shared vector.
    for (WindowMenuBar* bar : std::vector<WindowMenuBar*>(allBars()))
        bar->rebuild();
}

void WindowMenuBar::itemDidChange(const MenuItem& item) {
    for (WindowMenuBar* bar : allBars())
        bar->show(item);
}

void WindowMenuBar::rebuild() {
    // Must come before the lists are cleared, as actions is the record of what was added to the
    // window's widget.
    if (!shown)
        for (const auto& [item, action] : actions)
            window.widget()->removeAction(action);
    // A menu may be running the action that changed the menus: let it finish.
    bar->clear();
    for (QMenu* menu : menus)
        menu->deleteLater();
    menus.clear();
    actions.clear();
    // Destroying the old receiver drops its connections, so menus still waiting for deleteLater no
    // longer call into this bar.
    connections = std::make_unique<QObject>();
    if (Menu* mainMenu = Application::mainMenu())
        for (const std::shared_ptr<MenuItem>& item : mainMenu->items()) {
            if (!item->submenu()) continue;
            auto* menu = new QMenu(qtTitle(item->title()), bar);
            menus.push_back(menu);
            addItems(*menu, item);
            bar->addMenu(menu);
        }
    bar->setVisible(shown && !menus.empty());
    // The bar's height may have gone to or from 0, so the window is told to look at its content
    // area again.
    window.contentAreaDidResize();
}

void WindowMenuBar::addItems(QMenu& qtMenu, const std::shared_ptr<MenuItem>& owner) {
    for (const std::shared_ptr<MenuItem>& item : owner->submenu()->items())
        addItem(qtMenu, item);
    // The submenu is looked up at each signal, since the owner may have lost it after the build.
    QObject::connect(&qtMenu, &QMenu::aboutToShow, connections.get(), [this, owner] {
        if (Menu* menu = owner->submenu()) validate(*menu);
    });
    // Key equivalents must work while the menu is closed: they are validated when typed.
    QObject::connect(&qtMenu, &QMenu::aboutToHide, connections.get(), [this, owner] {
        if (Menu* menu = owner->submenu()) enableAll(*menu);
    });
}

void WindowMenuBar::addItem(QMenu& qtMenu, const std::shared_ptr<MenuItem>& item) {
    if (item->isSeparatorItem()) {
        qtMenu.addSeparator();
        return;
    }
    if (item->submenu()) {
        QMenu* submenu = qtMenu.addMenu(qtTitle(item->title()));
        addItems(*submenu, item);
        actions.emplace_back(item.get(), submenu->menuAction());
        return;
    }
    QAction* action = qtMenu.addAction(qtTitle(item->title()));
    action->setShortcut(shortcut(item->keyEquivalent()));
    action->setShortcutContext(Qt::WindowShortcut);
    // Qt takes no shortcut from a hidden bar: the window carries the actions too.
    if (!shown) window.widget()->addAction(action);
    // The captured shared_ptr keeps the item alive as long as the connection, so the raw pointer
    // stored in actions stays valid until the next rebuild.
    QObject::connect(action, &QAction::triggered, connections.get(), [this, item] { run(*item); });
    actions.emplace_back(item.get(), action);
    show(*item);
}

void WindowMenuBar::validate(const Menu& menu) {
    for (const std::shared_ptr<MenuItem>& item : menu.items()) {
        if (item->isSeparatorItem()) continue;
        const bool enabled = validate(*item);
        for (const auto& [shown, action] : actions)
            if (shown == item.get()) action->setEnabled(enabled);
    }
}

bool WindowMenuBar::validate(MenuItem& item) {
    // An item with a submenu is enabled without asking anyone; one with neither submenu nor action
    // is disabled, as is one without a target.
    bool enabled = item.submenu() != nullptr;
    if (!enabled && !item.action().empty()) {
        ActionTarget* target = ActionTarget::targetForAction(item.action(), &window);
        enabled = target && target->validateMenuItem(item);
    }
    return enabled;
}

// A key equivalent is checked when typed; its action stays enabled for the next one.
void WindowMenuBar::run(MenuItem& item) {
    if (!validate(item)) return;
    if (ActionTarget* target = ActionTarget::targetForAction(item.action(), &window))
        target->tryToPerform(item.action());
}

void WindowMenuBar::show(const MenuItem& item) {
    // Here shown names the item of the pair and hides the member of that name.
    for (const auto& [shown, action] : actions) {
        if (shown != &item) continue;
        action->setText(qtTitle(item.title()));
        // Checkable only while the state is on, so an item that is off has no check box drawn.
        action->setCheckable(item.state());
        action->setChecked(item.state());
    }
}

void WindowMenuBar::enableAll(const Menu& menu) {
    for (const std::shared_ptr<MenuItem>& item : menu.items())
        for (const auto& [shown, action] : actions)
            if (shown == item.get()) action->setEnabled(true);
}

} // namespace platform
