#pragma once

#include "platform/core/TimeInterval.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Image;
class Timer;

// A push button, a radio button or a check box, with a title and an optional image. The radio
// buttons of one superview form a group: clicking one switches it on and the others off;
// clicking one that is on leaves it on. A click on a check box turns it on or off.
class Button final : public View {
public:
    enum class Type { push, radio, checkBox };
    // Where the image stands beside the title; `imageOnly` hides the title.
    enum class ImagePosition { imageLeft, imageRight, imageOnly };

    Button(const Rect& frame, const std::string& title, Type type);
    ~Button() override;

    Type type() const { return buttonType; }
    std::string title() const;
    void setTitle(const std::string& title);
    void setFont(const Font& font);
    int tag() const { return buttonTag; }
    void setTag(int tag) { buttonTag = tag; }
    // On or off; a push button is always off.
    bool state() const;
    void setState(bool on);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Drawn at its pixel size in points; none removes it.
    const std::shared_ptr<const Image>& image() const { return buttonImage; }
    void setImage(std::shared_ptr<const Image> image);
    ImagePosition imagePosition() const { return position; }
    void setImagePosition(ImagePosition position);

    // The size that shows the title and image whole; sizeToFit gives the frame that size.
    Size intrinsicContentSize() const;
    void sizeToFit();

    // The button then acts on the press, again after `delay` while it is held and then every
    // `interval`, until it is released.
    void setPeriodicDelay(TimeInterval delay, TimeInterval interval);
    // The repeat timer while a repeating button is held; none otherwise.
    Timer* periodicTimer() const;

    // Acts as a click by the user: nothing while disabled.
    void performClick();
    // Sent with the button after each click by the user, not when the state is set in code.
    void setAction(std::function<void(Button&)> action) { buttonAction = std::move(action); }

    void frameDidChange() override;

private:
    struct Parts;

    void clicked();
    void pressed();
    void released();
    void sendAction();

    Type buttonType;
    int buttonTag = 0;
    std::shared_ptr<const Image> buttonImage;
    ImagePosition position = ImagePosition::imageLeft;
    std::function<void(Button&)> buttonAction;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
