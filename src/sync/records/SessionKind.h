#pragma once

#include "platform/core/Rgba.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The 19 kinds of session, stored in one byte.
enum class SessionKind : std::int8_t {
    resurface,
    publicSession,
    privateSession,
    rental,
    freestyle,
    skatingSchool,
    hockeyGame,
    hockeyPractice,
    hockeyStickTime,
    hockeyPickup,
    other,
    synchro,
    privateTraining,
    specialEvent,
    groupExerciseClass,
    otherClass,
    party,
    meeting,
    broomball,
};

inline constexpr int sessionKindCount = 19;

inline bool isSessionKind(long long raw) {
    return raw >= 0 && raw < sessionKindCount;
}
inline std::optional<SessionKind> sessionKindFromRaw(long long raw) {
    if (!isSessionKind(raw)) return std::nullopt;
    return SessionKind(raw);
}
// The 19 kinds in raw-value order.
const std::array<SessionKind, sessionKindCount>& allSessionKinds();
// The default display name and colour; the data model keeps its own copies from the master data.
const std::string& sessionKindName(SessionKind kind);
platform::Rgba sessionKindColor(SessionKind kind);
