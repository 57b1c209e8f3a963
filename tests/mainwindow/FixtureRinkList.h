/*
 * Encodes a rink list holding a single rink into bytes, with the server address supplied by the
 * caller.
 */
#pragma once

#include "sync/encoding/DataEncoder.h"
#include "sync/rink/RinkDataFixture.h"

#include <string>

namespace fixture {

// "rinks.b1" with the fixture's rink on the test server.
inline platform::Data rinkList(const std::string& serverUrl) {
    // The calls append in sequence, so their order and types are the format: a reader has to take
    // the same fields in the same order.
    DataEncoder encoder = DataEncoder::withCapacity(1024);
    encoder.putDouble(700000000);
    encoder.putInt(1);
    encoder.putInt(rinkID);
    for (const char* text : {"Harborview Ice Arena", "45 Wharf Street", "Port Ellery", "MA", "01970"})
        encoder.putString(text);
    encoder.putUInt64(0);
    encoder.putDouble(42.5);
    encoder.putDouble(-70.9);
    encoder.putString("America/New_York");
    encoder.putString("https://rink.example");
    encoder.putString(serverUrl);
    encoder.putString("rinks/101");
    encoder.putBool(false);
    encoder.putBool(false);
    return encoder.data();
}

} // namespace fixture
