#pragma once

#include "shell/SharedStyles.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

namespace fixture {

// The rink store of the fixture, read and settled, with the session colours and names of a data
// model and the light appearance.
class ScheduleRinkTest : public RinkDataTest {
protected:
    void SetUp() override {
        model = DataModel::create();
        RinkDataTest::SetUp();
        setUpAppearance();
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
        rink = RinkData::create(rinkID);
        rink->readMainFile();
        settle(*rink);
    }
    void TearDown() override {
        rink.reset();
        RinkDataTest::TearDown();
        model.reset();
    }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<RinkData> rink;
};

} // namespace fixture
