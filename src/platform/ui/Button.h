#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A push button or a radio button. The radio buttons of one superview form a group: clicking
// one switches it on and the others off; clicking one that is on leaves it on.
class Button final : public View {
public:
    enum class Type { push, radio };

    Button(const Rect& frame, const std::string& title, Type type);
    ~Button() override;

    Type type() const { return buttonType; }
    std::string title() const;
    void setTitle(const std::string& title);
    int tag() const { return buttonTag; }
    void setTag(int tag) { buttonTag = tag; }
    // On or off; a push button is always off.
    bool state() const;
    void setState(bool on);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    // Sent with the button after each click by the user, not when the state is set in code.
    void setAction(std::function<void(Button&)> action) { buttonAction = std::move(action); }

    void frameDidChange() override;

private:
    void clicked();

    Type buttonType;
    int buttonTag = 0;
    std::function<void(Button&)> buttonAction;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
