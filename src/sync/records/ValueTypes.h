#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Small enumerations that several parts of the system share. Each raw value
// is the case index; a raw value outside the range gives no case.

enum class VenueKind : std::int8_t {
    other,
    iceSheet,
    artificialIce,
    lockerRoom,
    danceRoom,
    partyRoom,
    meetingRoom,
    classRoom
};
enum class ErrorCode : std::int8_t { noError, connectionError, serverError, invalidData };
enum class ColorMode : std::int8_t { light, dark, useSystemPref };
enum class PeriodViewOption : std::int8_t { day, week, month, year };

template <typename Enum, int count> std::optional<Enum> enumFromRaw(long long raw) {
    if (raw < 0 || raw >= count) return std::nullopt;
    return Enum(raw);
}

inline std::optional<VenueKind> venueKindFromRaw(long long raw) {
    return enumFromRaw<VenueKind, 8>(raw);
}
inline std::optional<ErrorCode> errorCodeFromRaw(long long raw) {
    return enumFromRaw<ErrorCode, 4>(raw);
}
inline std::optional<ColorMode> colorModeFromRaw(long long raw) {
    return enumFromRaw<ColorMode, 3>(raw);
}
inline std::optional<PeriodViewOption> periodViewOptionFromRaw(long long raw) {
    return enumFromRaw<PeriodViewOption, 4>(raw);
}

// The state of one file that is downloaded on demand.
struct DownloadStatus {
    enum class State { idle, requested, invalidResponse, noResponse, invalidData };
    State state = State::idle;
    std::int64_t httpStatus = 0; // invalidResponse
    std::string failureText;     // noResponse

    static DownloadStatus idle() { return {}; }
    static DownloadStatus requested() { return {State::requested, 0, {}}; }
    static DownloadStatus invalidResponse(std::int64_t status) {
        return {State::invalidResponse, status, {}};
    }
    static DownloadStatus noResponse(std::string text) { return {State::noResponse, 0, std::move(text)}; }
    static DownloadStatus invalidData() { return {State::invalidData, 0, {}}; }

    bool isIdle() const { return state == State::idle; }
    bool operator==(const DownloadStatus&) const = default;
};
