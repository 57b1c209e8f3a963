#include "sync/records/WeekSessions.h"

#include "sync/encoding/DataDecoder.h"

#include <type_traits>

namespace {

// Kind, weekday, start and length take six bytes, each of the two texts at least one.
constexpr std::int64_t smallestSessionSize = 8;

// A block lets its sessions go without a call for each.
static_assert(std::is_trivially_destructible_v<ScheduleItem>);

} // namespace

WeekSessions::WeekSessions(std::weak_ptr<const WeeklySchedule> owner) : weeklySchedule(std::move(owner)) {}

ScheduleItems WeekSessions::items() const {
    const auto self = shared_from_this();
    ScheduleItems handles;
    handles.reserve(sessions.size());
    for (const ScheduleItem& session : sessions)
        handles.emplace_back(self, &session);
    return handles;
}

std::shared_ptr<const WeekSessions> WeekSessions::decode(DataDecoder& decoder,
                                                         std::weak_ptr<const WeeklySchedule> owner) {
    const std::int64_t count = decoder.getInt();
    const std::int64_t remaining = decoder.byteCount() - decoder.bufferIndex();
    if (decoder.failed() || count < 0 || count > remaining / smallestSessionSize) return nullptr;
    auto week = std::make_shared<WeekSessions>(std::move(owner));
    // The texts are read from the block's own copy of the bytes, so that each is a view of it.
    const auto rest = decoder.getRemaining();
    week->text.assign(reinterpret_cast<const char*>(rest.data()), rest.size());
    DataDecoder sessions(
        std::span(reinterpret_cast<const std::uint8_t*>(week->text.data()), week->text.size()));
    // A list of its own while it is filled, so that its end is kept in a register, not in the block.
    std::vector<ScheduleItem> decoded;
    decoded.reserve(static_cast<std::size_t>(count));
    for (std::int64_t left = count; left > 0; --left) {
        std::int8_t rawKind, day;
        std::int16_t time, duration;
        sessions.getFixedFields(rawKind, day, time, duration);
        // A failed read gives zeros, which pass this check: the failure is checked once, after.
        if (!isSessionKind(rawKind) || day < 0 || day > 6) return nullptr;
        const SessionKind kind{rawKind};
        const std::string_view subtitle = sessions.getText();
        const std::string_view note = sessions.getText();
        decoded.emplace_back(ScheduleItem::InBlock(), *week, kind, day, time, duration, subtitle, note);
    }
    if (sessions.failed()) return nullptr;
    week->sessions = std::move(decoded);
    week->counted.add(count);
    return week;
}

std::shared_ptr<const ScheduleItem> WeekSessions::single(SessionKind kind, std::int64_t day,
                                                         std::int64_t time, std::int64_t duration,
                                                         std::string_view subtitle, std::string_view note,
                                                         std::weak_ptr<const WeeklySchedule> owner) {
    auto block = std::make_shared<WeekSessions>(std::move(owner));
    block->text.append(subtitle).append(note);
    const std::string_view texts = block->text;
    block->sessions.emplace_back(ScheduleItem::InBlock(), *block, kind, day, time, duration,
                                 texts.substr(0, subtitle.size()), texts.substr(subtitle.size()));
    block->counted.add(1);
    return std::shared_ptr<const ScheduleItem>(block, &block->sessions.front());
}
