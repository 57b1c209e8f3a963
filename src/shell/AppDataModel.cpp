/*
 * Passes restoring and saving straight to the one DataModel made in the constructor, both working
 * on the caller's dictionary.
 */
#include "shell/AppDataModel.h"

#include "sync/master/DataModel.h"

AppDataModel::AppDataModel() : dataModel(DataModel::create()) {}

AppDataModel::~AppDataModel() = default;

void AppDataModel::restoreState(const platform::Value::Dictionary& state) {
    dataModel->restoreState(state);
}

void AppDataModel::saveState(platform::Value::Dictionary& state) {
    dataModel->saveState(state);
}
