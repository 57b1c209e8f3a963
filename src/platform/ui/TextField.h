#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// One line of text that the user edits, with undo and redo of the typing (Ctrl+Z, Ctrl+Shift+Z).
class TextField final : public View {
public:
    // Posted with the field as object after every change of its text by the user.
    static constexpr const char* textDidChangeNotification = "control text did change";

    explicit TextField(const Rect& frame);
    ~TextField() override;

    std::string stringValue() const;
    // Posts nothing and sends no action.
    void setStringValue(const std::string& text);
    void setFont(const Font& font);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Sent with the field when an edit ends: Return, or the focus leaves after a change.
    void setAction(std::function<void(TextField&)> action) { fieldAction = std::move(action); }

    void frameDidChange() override;

private:
    struct Parts;

    void endEdit(bool returnPressed);

    std::function<void(TextField&)> fieldAction;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
