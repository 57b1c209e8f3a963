/*
 * Shows an alert as a QMessageBox, either blocking until it is answered or as a window-modal box
 * that reports through a completion. Both ways first make sure there is a button, then let an
 * installed responder answer in place of a box.
 */
#include "platform/ui/Alert.h"

#include "platform/core/MainThread.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace platform {

namespace {
// One responder serves all alerts; while it is empty, real boxes are shown.
Alert::AutoResponder& autoResponder() {
    static Alert::AutoResponder responder;
    return responder;
}

int responderAnswer(const Alert& alert) {
    const int count = int(alert.buttonTitles().size());
    // Needs at least one button, since std::clamp requires the upper bound not to be below 0. With
    // two buttons, an answer of 5 becomes 1.
    return std::clamp(autoResponder()(alert), 0, count - 1);
}

// The box lists its buttons by role, so each button carries its index.
constexpr const char* indexProperty = "alertButtonIndex";

// A box whose buttons are the alert's.
QMessageBox* makeBox(const Alert& alert, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setText(toQt(alert.messageText()));
    box->setInformativeText(toQt(alert.informativeText()));
    const auto& titles = alert.buttonTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Matched by the exact title. A first button called "Cancel" keeps the accept role but is
        // still the escape button.
        const bool cancels = titles[i] == "Cancel";
        QPushButton* button = box->addButton(toQt(titles[i]), i == 0    ? QMessageBox::AcceptRole
                                                              : cancels ? QMessageBox::RejectRole
                                                                        : QMessageBox::ActionRole);
        button->setProperty(indexProperty, int(i));
        if (i == 0) box->setDefaultButton(button);
        if (cancels) box->setEscapeButton(button);
    }
    return box;
}

// The index of the pressed button; a box closed some other way counts as its last button.
int answer(const QMessageBox& box) {
    const QAbstractButton* pressed = box.clickedButton();
    return pressed ? pressed->property(indexProperty).toInt() : int(box.buttons().size()) - 1;
}
} // namespace

void Alert::setAutoResponder(AutoResponder responder) {
    autoResponder() = std::move(responder);
}

void Alert::ensureButton() {
    if (titles.empty()) titles.push_back("OK");
}

int Alert::runModal() {
    ensureButton();
    if (autoResponder()) return responderAnswer(*this);
    const std::unique_ptr<QMessageBox> box(makeBox(*this, nullptr));
    box->exec();
    return answer(*box);
}

void Alert::beginSheetModalForWindow(Window& window, std::function<void(int button)> completion) {
    ensureButton();
    if (autoResponder()) {
        const int pressed = responderAnswer(*this);
        // Handed to MainThread instead of being called here; pressed is already fixed, so the
        // alert itself is not needed later.
        MainThread::post([completion = std::move(completion), pressed] {
            if (completion) completion(pressed);
        });
        return;
    }
    QMessageBox* box = makeBox(*this, window.widget());
    box->setWindowModality(Qt::WindowModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, completion = std::move(completion)] {
        if (completion) completion(answer(*box));
        // The box is still emitting finished here, so its deletion is left to the event loop.
        box->deleteLater();
    });
    // Returns at once, which is why the box is on the heap and deletes itself.
    box->open();
}

} // namespace platform
