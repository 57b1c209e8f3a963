#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace support {

// A shown window to put controls in, with the Qt widget inside a control for real events.
class ControlWindow : public testing::Test {
protected:
    void SetUp() override { window.makeKeyAndOrderFront(); }

    template <typename T> std::shared_ptr<T> add(std::shared_ptr<T> view) {
        window.contentView()->addSubview(view);
        return view;
    }
    template <typename Control> static Control* control(const platform::View& view) {
        return view.widget()->findChild<Control*>();
    }
    static QImage picture(const platform::View& view) { return view.widget()->grab().toImage(); }

    platform::Window window{{40, 40, 480, 240}};
};

} // namespace support
