/*
 * Feeds rectangles, durations and font sizes holding NaN, infinite, negative or huge numbers to
 * the Qt conversions and expects values within Qt's limits, first from the conversion functions
 * and then from the widget of a View.
 */
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/View.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(QtConversionsTest, SizesFromDataAreClampedBeforeTheyReachQt) {
    struct Case {
        Rect rect;
        QRect pixels;
    };
    // Plain numbers are rounded, so 1.4, 2.6, 10.5, 3.2 gives 1, 3, 11, 3. NaN and negative sizes
    // give 0, and larger numbers stop at QWIDGETSIZE_MAX, with the sign kept for positions.
    const Case cases[] = {
        {{1.4, 2.6, 10.5, 3.2}, QRect(1, 3, 11, 3)},
        {{notANumber, notANumber, notANumber, notANumber}, QRect(0, 0, 0, 0)},
        {{5, 5, -20, -1}, QRect(5, 5, 0, 0)},
        {{-1e300, 0, 1e300, infinity}, QRect(-QWIDGETSIZE_MAX, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)},
        {{infinity, -infinity, 10, 10}, QRect(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQtPixels(c.rect), c.pixels) << c.rect.x << " " << c.rect.width;
        const QRectF exact = toQt(c.rect);
        EXPECT_FALSE(std::isnan(exact.x()) || std::isnan(exact.width()));
        EXPECT_GE(exact.width(), 0);
        EXPECT_LE(std::abs(exact.x()), QWIDGETSIZE_MAX);
    }
}

TEST(QtConversionsTest, DurationsAndFontSizesAreClamped) {
    EXPECT_EQ(toQtMilliseconds(0.25), 250);
    EXPECT_EQ(toQtMilliseconds(notANumber), 0);
    EXPECT_EQ(toQtMilliseconds(-3), 0);
    EXPECT_EQ(toQtMilliseconds(1e300), INT_MAX);
    // QFont accepts no pixel size below 1, so even NaN, negative and zero sizes must come out as
    // at least 1.
    for (const double size : {notANumber, -4.0, 0.0, 1e300})
        EXPECT_GE(toQt(Font::systemFont(size)).pixelSize(), 1) << size;
}

TEST(QtConversionsTest, AViewFramedFromBadDataGetsAValidWidget) {
    View view({notANumber, 1e300, -50, infinity});
    const QRect geometry = view.widget()->geometry();
    EXPECT_GE(geometry.width(), 0);
    EXPECT_GE(geometry.height(), 0);
    EXPECT_EQ(geometry.x(), 0);
}
