#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {

using UserInfoValue = std::variant<bool, std::int64_t, std::uint32_t, double, std::string>;
using UserInfo = std::map<std::string, UserInfoValue>;

// One posted notification: a name, the sender's identity and typed details.
struct Notification {
    std::string name;
    const void* object = nullptr;
    // Keeps the sender alive while a post travels to the main thread.
    std::shared_ptr<const void> retained;
    UserInfo userInfo;

    template <typename T> const T* value(const std::string& key) const {
        const auto found = userInfo.find(key);
        return found == userInfo.end() ? nullptr : std::get_if<T>(&found->second);
    }
};

} // namespace platform
