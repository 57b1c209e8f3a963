#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <memory>

namespace platform {

namespace {

// Installed while the pointer is hidden: the first move over a window shows it.
class ShowOnMouseMove final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && qobject_cast<QWindow*>(watched))
            Cursor::setHiddenUntilMouseMoves(false);
        return false;
    }
};

std::unique_ptr<ShowOnMouseMove> hiding;

} // namespace

void Cursor::setHiddenUntilMouseMoves(bool hidden) {
    if (hidden == isHiddenUntilMouseMoves()) return;
    if (hidden) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        hiding = std::make_unique<ShowOnMouseMove>();
        QCoreApplication::instance()->installEventFilter(hiding.get());
    } else {
        QGuiApplication::restoreOverrideCursor();
        QCoreApplication::instance()->removeEventFilter(hiding.get());
        // Deleted later: this may run inside the filter's own handler.
        hiding.release()->deleteLater();
    }
}

bool Cursor::isHiddenUntilMouseMoves() {
    return hiding != nullptr;
}

} // namespace platform
