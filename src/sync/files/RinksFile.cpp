#include "sync/files/RinksFile.h"

#include "sync/encoding/RecordDecoding.h"

namespace {

// A logo's date and size follow its presence flag; an absent logo has no date and size 0. A
// date the calendar cannot take is taken as none.
void decodeLogo(DataDecoder& decoder, std::optional<platform::TimeInterval>& date, std::int64_t& size) {
    if (!decoder.getBool()) return;
    date = readDate(decoder);
    size = decoder.getInt();
}

RinkRecord decodeRink(DataDecoder& decoder) {
    RinkRecord record;
    record.rinkID = decoder.getInt();
    RinkInfoFields& rink = record.fields;
    rink.name = decoder.getString();
    rink.street = decoder.getString();
    rink.city = decoder.getString();
    rink.state = decoder.getString();
    rink.zip = decoder.getString();
    rink.phone = decoder.getUInt64();
    rink.latitude = decoder.getDouble();
    rink.longitude = decoder.getDouble();
    rink.timeZone = decoder.getString();
    rink.websiteUrl = decoder.getString();
    rink.serverUrl = decoder.getString();
    rink.dataPath = decoder.getString();
    decodeLogo(decoder, rink.logoFileDate, rink.logoFileSize);
    decodeLogo(decoder, rink.darkLogoFileDate, rink.darkLogoFileSize);
    return record;
}

} // namespace

std::optional<RinksFile> RinksFile::decode(DataDecoder& decoder) {
    RinksFile file;
    const auto date = readDate(decoder);
    if (!date) return std::nullopt;
    file.date = *date;
    const auto count = readCount(decoder);
    if (!count) return std::nullopt;
    // Nine texts of at least a byte, the ID, phone, place and two logo flags.
    file.rinks.reserve(reservation(decoder, *count, 29));
    for (std::int64_t i = 0; i < *count && !decoder.failed(); ++i)
        file.rinks.push_back(decodeRink(decoder));
    if (decoder.failed()) return std::nullopt;
    return file;
}
