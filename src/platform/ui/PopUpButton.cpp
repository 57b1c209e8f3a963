/*
 * Wraps a QComboBox that holds all the state: titles as item texts, tags as item data, and the
 * selection as the current index, -1 for none. Methods that take an index check it first, so a bad
 * one changes no items and reads as an empty title or tag 0. The action runs only from the
 * activated signal, so selecting from code does not call it. Inserting, removing and selecting
 * also silence the control's other signals while they work.
 */
#include "platform/ui/PopUpButton.h"
#include "platform/ui/detail/ViewWidget.h"

#include "platform/ui/detail/QtConversions.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace platform {

// Not owned here: the control is a child of the view's widget.
struct PopUpButton::Parts {
    QComboBox* control = nullptr;
};

PopUpButton::PopUpButton(const Rect& frame) : View(frame), parts(std::make_unique<Parts>()) {
    auto* control = new QComboBox(widget());
    control->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    control->setGeometry(0, 0, widget()->width(), widget()->height());
    parts->control = control;
    // Only a choice by the user activates an item.
    QObject::connect(control, &QComboBox::activated, control, [this] {
        if (buttonAction) buttonAction(*this);
    });
}

PopUpButton::~PopUpButton() {
    // The connected lambda captures this, so it must not run once destruction has begun.
    QObject::disconnect(parts->control, nullptr, nullptr, nullptr);
}

int PopUpButton::numberOfItems() const {
    return int(parts->control->count());
}

void PopUpButton::addItem(const std::string& title, std::int64_t tag) {
    insertItem(title, tag, numberOfItems());
}

// An index equal to the number of items appends. The selection stays on the same item: with item 2
// selected, inserting at 1 or 2 moves it to 3, and inserting at 3 leaves it at 2.
void PopUpButton::insertItem(const std::string& title, std::int64_t tag, int index) {
    if (index < 0 || index > numberOfItems()) return;
    QComboBox& control = *parts->control;
    // Read before the insertion, which can change the current index.
    const int selected = indexOfSelectedItem();
    const QSignalBlocker quiet(control);
    control.insertItem(index, toQt(title), qint64(tag));
    // Qt selects the first item that arrives in an empty menu.
    control.setCurrentIndex(selected < 0 ? -1 : selected + (index <= selected ? 1 : 0));
}

// Unlike insertItem, this leaves it to Qt which item is selected afterwards.
void PopUpButton::removeItemAtIndex(int index) {
    if (!isItem(index)) return;
    const QSignalBlocker quiet(parts->control);
    parts->control->removeItem(index);
}

void PopUpButton::removeAllItems() {
    const QSignalBlocker quiet(parts->control);
    parts->control->clear();
}

std::string PopUpButton::itemTitleAtIndex(int index) const {
    return isItem(index) ? fromQt(parts->control->itemText(index)) : std::string();
}

void PopUpButton::setItemTitleAtIndex(int index, const std::string& title) {
    if (isItem(index)) parts->control->setItemText(index, toQt(title));
}

// A result of 0 may also be a real tag; selectedTag returns an optional to tell the two apart.
std::int64_t PopUpButton::itemTagAtIndex(int index) const {
    return isItem(index) ? parts->control->itemData(index).toLongLong() : 0;
}

void PopUpButton::setItemTagAtIndex(int index, std::int64_t tag) {
    if (isItem(index)) parts->control->setItemData(index, qint64(tag));
}

// With duplicate tags the lowest index wins.
int PopUpButton::indexOfItemWithTag(std::int64_t tag) const {
    for (int i = 0; i < numberOfItems(); ++i)
        if (itemTagAtIndex(i) == tag) return i;
    return -1;
}

int PopUpButton::indexOfSelectedItem() const {
    return parts->control->currentIndex();
}

std::optional<std::int64_t> PopUpButton::selectedTag() const {
    const int selected = indexOfSelectedItem();
    if (selected < 0) return std::nullopt;
    return itemTagAtIndex(selected);
}

void PopUpButton::selectItemAtIndex(int index) {
    const QSignalBlocker quiet(parts->control);
    // An index that is no item clears the selection instead of keeping the old one.
    parts->control->setCurrentIndex(isItem(index) ? index : -1);
}

// When no item has the tag, the index is -1, so the selection is cleared as well as false
// returned.
bool PopUpButton::selectItemWithTag(std::int64_t tag) {
    const int index = indexOfItemWithTag(tag);
    selectItemAtIndex(index);
    return index >= 0;
}

bool PopUpButton::isEnabled() const {
    return parts->control->isEnabled();
}
void PopUpButton::setEnabled(bool enabled) {
    parts->control->setEnabled(enabled);
}

Size PopUpButton::intrinsicContentSize() const {
    const QSize hint = parts->control->sizeHint();
    return {double(hint.width()), double(hint.height())};
}

// Only the width follows the content; the height of the frame is kept.
void PopUpButton::sizeToFit() {
    setFrameSize({intrinsicContentSize().width, frame().height});
}

void PopUpButton::frameDidChange() {
    // The control does not follow the widget by itself, as no Qt layout manages it.
    parts->control->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
