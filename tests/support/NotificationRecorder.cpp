/*
 * Registers one observer for each name with the default notification center, under the recorder's
 * own pointer, and appends what arrives to one vector.
 */
#include "support/NotificationRecorder.h"

#include "platform/core/NotificationCenter.h"

namespace support {

NotificationRecorder::NotificationRecorder(std::initializer_list<std::string> names) {
    for (const std::string& name : names)
        platform::NotificationCenter::defaultCenter().addObserver(
            this, name, nullptr, [this](const platform::Notification& n) { notifications.push_back(n); });
}

NotificationRecorder::~NotificationRecorder() {
    // The callbacks capture `this`, so they have to be unregistered before the vector goes away.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::vector<std::string> NotificationRecorder::names() const {
    std::vector<std::string> all;
    for (const auto& n : notifications)
        all.push_back(n.name);
    return all;
}

} // namespace support
