#pragma once

#include "shell/DataModelStateProtocol.h"

#include <memory>

class DataModel;

// The application's data model from the launch to the quit: made with the launch, it takes its
// keys from the saved state and writes them back at quit; it goes with the quit.
class AppDataModel final : public DataModelStateProtocol {
public:
    AppDataModel();
    ~AppDataModel() override;

    void restoreState(const platform::Value::Dictionary& state) override;
    void saveState(platform::Value::Dictionary& state) override;

    DataModel& model() const { return *dataModel; }

private:
    std::shared_ptr<DataModel> dataModel;
};
