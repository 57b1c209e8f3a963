#pragma once

#include <cstdint>

namespace platform {

// The layout that KeyedArchiver writes and KeyedUnarchiver checks: a self-described
// CBOR item holding the map {"version": 1, "root": item}. Int64, double, Bool, null,
// strings, bytes, arrays and maps are plain CBOR; every other type of Value is tagged.
struct KeyedArchiveFormat final {
    static constexpr std::int64_t version = 1;
    static constexpr std::uint64_t selfDescribedTag = 55799;

    // Each tags an integer, except date (a double) and object (the array [class name, fields map]).
    // A UInt64 is stored as the Int64 of the same bits.
    enum Tag : std::uint64_t {
        int8Tag = 0x474C5301,
        int16Tag,
        int32Tag,
        uint32Tag,
        uint64Tag,
        dateTag,
        objectTag,
    };
};

} // namespace platform
