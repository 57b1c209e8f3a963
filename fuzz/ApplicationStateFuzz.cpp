// The keyed archive of "application-state" and the rink stores archived in it.
#include "FuzzEnvironment.h"
#include "platform/core/KeyedUnarchiver.h"
#include "sync/rink/RinkData.h"

#include <cstddef>
#include <cstdint>

// Each step passes on a null pointer when the bytes do not unarchive, the root is no dictionary,
// the key is absent or its value is no array, so such input simply falls through.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzEnvironment& environment = FuzzEnvironment::shared();
    {
        const platform::Data bytes(data, data + size);
        const auto root = platform::KeyedUnarchiver::unarchive(bytes, {RinkData::archiveClassName});
        const platform::Value::Dictionary* keys = root ? root->asDictionary() : nullptr;
        const platform::Value* recent = nullptr;
        if (keys) {
            const auto found = keys->find("recentRinks");
            if (found != keys->end()) recent = &found->second;
        }
        if (const platform::Value::Array* stores = recent ? recent->asArray() : nullptr)
            for (const platform::Value& each : *stores)
                if (const auto rink = RinkData::decode(each)) rink->encode();
    }
    // Runs after the block above has released its values and rinks, so posts do not carry over
    // into the next input.
    environment.endInput();
    return 0;
}
