/*
 * Keeps one presenter for the whole process and passes alerts to it on the main thread. The
 * pointer is not owned, so a presenter must be unset before it is destroyed.
 */
#include "sync/notifications/AlertPresenter.h"

#include "platform/core/MainThread.h"

#include <atomic>

namespace {
std::atomic<AlertPresenter*> currentPresenter{nullptr};
}

AlertPresenter* alertPresenter() {
    return currentPresenter.load();
}

void setAlertPresenter(AlertPresenter* presenter) {
    currentPresenter.store(presenter);
}

void presentAlert(AlertRequest alert, AlertPresenter::Choice chosen) {
    auto show = [alert = std::move(alert), chosen = std::move(chosen)] {
        // Looked up when the task runs, so a presenter set or removed after the request still
        // counts.
        AlertPresenter* presenter = alertPresenter();
        if (!presenter) return;
        presenter->present(
            alert.message, alert.informativeText, alert.buttons, chosen ? chosen : [](int) {});
    };
    if (platform::MainThread::isCurrent())
        show();
    else
        platform::MainThread::post(std::move(show));
}
