#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace support {

// Records the paint events of one widget while it lives: how many, and the area they covered.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) : watched(widget) { widget->installEventFilter(this); }
    ~PaintRecorder() override { watched->removeEventFilter(this); }

    int paints = 0;
    QRegion region;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QWidget* watched;
};

} // namespace support
