#pragma once

#include "platform/ui/Color.h"

#include <QColor>
#include <gtest/gtest.h>

namespace fixture {

// The current-time marker's red.
inline bool isMarkerRed(const QColor& c) {
    return c.red() > 200 && c.green() < 120 && c.blue() < 120;
}

// The colour blended with alpha of the grey `white` over it, as a pale overlay draws it.
inline QColor blend(const platform::Color& color, double white, double alpha) {
    const auto c = color.rgba();
    const auto mix = [&](double v) { return int((v * (1 - alpha) + white * alpha) * 255 + 0.5); };
    return QColor(mix(c.red), mix(c.green), mix(c.blue));
}

inline void expectNear(const QColor& actual, const QColor& expected, const char* what) {
    EXPECT_NEAR(actual.red(), expected.red(), 3) << what;
    EXPECT_NEAR(actual.green(), expected.green(), 3) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), 3) << what;
}

} // namespace fixture
