// Every read of the decoder, in an order the input itself chooses: no read may pass the end of
// the data, whatever the counts and lengths in it say.
#include "sync/encoding/DataDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataDecoder decoder(std::span<const std::uint8_t>(data, size));
    std::size_t op = 0;
    while (!decoder.failed() && decoder.bufferIndex() < decoder.byteCount()) {
        switch ((op++ * 7 + data[0]) % 13) {
        case 0:
            decoder.getInt();
            break;
        case 1:
            decoder.getUInt64();
            break;
        case 2:
            decoder.getUInt32();
            break;
        case 3:
            decoder.getInt16();
            break;
        case 4:
            decoder.getUInt16();
            break;
        case 5:
            decoder.getInt8();
            break;
        case 6:
            decoder.getUInt8();
            break;
        case 7:
            decoder.getBool();
            break;
        case 8:
            decoder.getDouble();
            break;
        case 9:
            decoder.getFloat();
            break;
        case 10:
            decoder.getString();
            break;
        case 11:
            decoder.getData();
            break;
        default:
            decoder.getInt64();
            break;
        }
    }
    return 0;
}
