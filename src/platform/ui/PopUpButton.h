#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A button that shows the selected one of its items and lets the user choose another from a
// menu. Each item has a title and a tag, wide enough for the IDs of records. Changes made in
// code send no action.
class PopUpButton final : public View {
public:
    explicit PopUpButton(const Rect& frame);
    ~PopUpButton() override;

    int numberOfItems() const;
    void addItem(const std::string& title, std::int64_t tag);
    // At the index (0 to numberOfItems); the selection stays on its item.
    void insertItem(const std::string& title, std::int64_t tag, int index);
    void removeItemAtIndex(int index);
    void removeAllItems();
    // Indexes outside the items answer "" and 0, and change nothing.
    std::string itemTitleAtIndex(int index) const;
    void setItemTitleAtIndex(int index, const std::string& title);
    std::int64_t itemTagAtIndex(int index) const;
    void setItemTagAtIndex(int index, std::int64_t tag);
    // The first item with the tag; -1 when none has it.
    int indexOfItemWithTag(std::int64_t tag) const;

    // -1 while no item is selected.
    int indexOfSelectedItem() const;
    std::optional<std::int64_t> selectedTag() const;
    // -1, or an index outside the items, selects none.
    void selectItemAtIndex(int index);
    // Selects the first item with the tag; without one no item is selected and it answers false.
    bool selectItemWithTag(std::int64_t tag);

    bool isEnabled() const;
    void setEnabled(bool enabled);
    // The size that shows the longest title whole; sizeToFit gives the frame that width.
    Size intrinsicContentSize() const;
    void sizeToFit();

    // Sent with the button after the user chose an item, also the one already selected.
    void setAction(std::function<void(PopUpButton&)> action) { buttonAction = std::move(action); }

    void frameDidChange() override;

private:
    struct Parts;

    bool isItem(int index) const { return index >= 0 && index < numberOfItems(); }

    std::function<void(PopUpButton&)> buttonAction;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
