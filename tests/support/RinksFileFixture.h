/*
 * Builds the bytes of a rink list by putting its fields through the encoder: a leading number, the
 * count, then the same run of fields for each rink. Only the ID, the name and a text made from the
 * ID differ between rinks.
 */
#pragma once

#include "platform/core/Data.h"
#include "sync/encoding/DataEncoder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace support {

// "rinks.b1" listing the rinks by ID and name, without logos.
inline platform::Data rinksFile(const std::vector<std::pair<std::int64_t, std::string>>& rinks) {
    DataEncoder encoder = DataEncoder::withCapacity(4096);
    encoder.putDouble(700000000);
    encoder.putInt(std::int64_t(rinks.size()));
    for (const auto& [rinkID, name] : rinks) {
        encoder.putInt(rinkID);
        for (const std::string& text :
             {name, std::string("1 Main St"), std::string("Town"), std::string("ST"), std::string("12345")})
            encoder.putString(text);
        encoder.putUInt64(0);
        encoder.putDouble(45);
        encoder.putDouble(-75);
        encoder.putString("America/Toronto");
        encoder.putString("https://rink.example");
        encoder.putString("");
        // Rink 12 gets "rink-12", so these texts are distinct as long as the IDs are.
        encoder.putString("rink-" + std::to_string(rinkID));
        encoder.putBool(false);
        encoder.putBool(false);
    }
    return encoder.data();
}

} // namespace support
