/*
 * Checks a slider over real numbers by setting it in code and by working its QSlider with keys and
 * the mouse. Both ways must keep the value within the range, but only the user's changes send the
 * action.
 */
#include "platform/ui/Slider.h"
#include "support/ControlWindow.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace platform;

namespace {

class SliderTest : public support::ControlWindow {
protected:
    std::shared_ptr<Slider> heights = add(std::make_shared<Slider>(Rect{10, 10, 300, 24}, 100, 400));

    QSlider* qt() const { return control<QSlider>(*heights); }
    // Asks the style where it draws the handle, since that differs between styles. The option
    // repeats the slider's present range and position, so the result is right only until the value
    // changes.
    QPoint handleCentre() const {
        QStyleOptionSlider option;
        option.initFrom(qt());
        option.orientation = Qt::Horizontal;
        option.minimum = qt()->minimum();
        option.maximum = qt()->maximum();
        option.sliderPosition = qt()->sliderPosition();
        option.sliderValue = qt()->value();
        return qt()
            ->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, qt())
            .center();
    }
};

TEST_F(SliderTest, TheValueIsARealNumberKeptInsideTheRange) {
    struct Case {
        double set;
        double read;
    };
    // Values outside 100 to 400 go to the nearer end, and NaN becomes the minimum. The fraction in
    // 212.25 must survive.
    for (const Case& c : {Case{212.25, 212.25}, Case{50, 100}, Case{1e9, 400},
                          Case{std::numeric_limits<double>::quiet_NaN(), 100}}) {
        heights->setDoubleValue(c.set);
        EXPECT_EQ(heights->doubleValue(), c.read) << c.set;
    }
    heights->setDoubleValue(350);
    heights->setRange(100, 300);
    // Narrowing the range pulls the present value of 350 down to the new maximum.
    EXPECT_EQ(heights->doubleValue(), 300);
}

TEST_F(SliderTest, KeysAndDraggingByTheUserSendTheActionWithTheNewValue) {
    std::vector<double> values;
    heights->setAction([&](Slider& sender) { values.push_back(sender.doubleValue()); });
    heights->setDoubleValue(200);
    EXPECT_TRUE(values.empty());

    qt()->setFocus();
    QTest::keyClick(qt(), Qt::Key_End);
    QTest::keyClick(qt(), Qt::Key_Home);
    EXPECT_EQ(values, (std::vector<double>{400, 100}));

    // Dragging the handle from the left end to the middle of the groove.
    values.clear();
    // The Home key above left the handle at the left end, so the drag begins there.
    const QPoint start = handleCentre();
    QTest::mousePress(qt(), Qt::LeftButton, {}, start);
    QTest::mouseMove(qt(), QPoint(qt()->width() / 2, start.y()));
    QTest::mouseRelease(qt(), Qt::LeftButton, {}, QPoint(qt()->width() / 2, start.y()));
    ASSERT_FALSE(values.empty());
    // The middle of the range from 100 to 400 is 250. The tolerance allows for whole pixels and
    // for the place where the handle is gripped.
    EXPECT_NEAR(values.back(), 250, 5);
    EXPECT_EQ(heights->doubleValue(), values.back());

    heights->setEnabled(false);
    QTest::keyClick(qt(), Qt::Key_End);
    EXPECT_NEAR(heights->doubleValue(), 250, 5);
}

} // namespace
