/*
 * Encodes the three master files and draws the rink logos through the shared ServerFolder. A logo
 * or data file must be written before its date or size can be announced, because the folder looks
 * the path up among the files already written. That is why the logos come before the rink records
 * and root.b1 comes last, while rinks.b1 and defs.b1 do not depend on each other.
 */
#include "publisher/MasterPublisher.h"

#include "publisher/MediaRenderer.h"
#include "sync/encoding/DataEncoder.h"

namespace {
constexpr std::int64_t encoderCapacity = 64 * 1024;
const std::string defsPath = "defs.b1";
const std::string rinksPath = "rinks.b1";
} // namespace

// Keeps references to the description and the folder, so both must outlive this object.
MasterPublisher::MasterPublisher(const Description& description, std::string serverUrl, ServerFolder& folder)
    : description(description), serverUrl(std::move(serverUrl)), folder(folder) {}

void MasterPublisher::publish() {
    writeRinks();
    writeDefs();
    writeRoot();
}

std::string MasterPublisher::writeLogo(const RinkDescription& rink,
                                       const std::optional<LogoDescription>& logo,
                                       const std::string& suffix) {
    // The empty path becomes a false flag in the rink's record.
    if (!logo) return {};
    // Rink 7 gives "logos/7.png", and "logos/7-dark.png" with the suffix "-dark".
    const std::string path = "logos/" + std::to_string(rink.rinkID) + suffix + ".png";
    folder.writeMedia(path, MediaRenderer::logo(*logo));
    return path;
}

void MasterPublisher::writeRinks() {
    DataEncoder encoder = DataEncoder::withCapacity(encoderCapacity);
    // The same date goes into the file and to folder.write, so what root.b1 announces is what the
    // file holds.
    const platform::TimeInterval date = folder.dateOf(rinksPath);
    encoder.putDouble(date);
    encoder.putInt(std::int64_t(description.rinks.size()));
    for (const RinkDescription& rink : description.rinks) {
        const std::string logo = writeLogo(rink, rink.logo, "");
        const std::string darkLogo = writeLogo(rink, rink.darkLogo, "-dark");
        encoder.putInt(rink.rinkID);
        for (const std::string* text : {&rink.name, &rink.street, &rink.city, &rink.state, &rink.zip})
            encoder.putString(*text);
        encoder.putUInt64(rink.phone);
        encoder.putDouble(rink.latitude);
        encoder.putDouble(rink.longitude);
        encoder.putString(rink.timeZone);
        encoder.putString(rink.websiteUrl);
        encoder.putString(rink.serverUrl.empty() ? serverUrl : rink.serverUrl);
        encoder.putString(rink.dataPath);
        for (const std::string* path : {&logo, &darkLogo}) {
            // Light logo first, then dark. The path itself is not encoded, only whether there is a
            // logo; date and size follow only after a true flag.
            encoder.putBool(!path->empty());
            if (path->empty()) continue;
            encoder.putDouble(folder.announceDate(*path));
            encoder.putInt(folder.announceSize(*path));
        }
    }
    folder.write(rinksPath, encoder.data(), date);
}

void MasterPublisher::writeDefs() {
    DataEncoder encoder = DataEncoder::withCapacity(encoderCapacity);
    const platform::TimeInterval date = folder.dateOf(defsPath);
    encoder.putDouble(date);
    encoder.putInt(std::int64_t(description.sessionKinds.size()));
    for (const SessionKindDefinition& kind : description.sessionKinds) {
        encoder.putDouble(kind.color.red);
        encoder.putDouble(kind.color.green);
        encoder.putDouble(kind.color.blue);
        encoder.putDouble(kind.color.alpha);
        encoder.putString(kind.name);
    }
    folder.write(defsPath, encoder.data(), date);
}

void MasterPublisher::writeRoot() {
    DataEncoder encoder = DataEncoder::withCapacity(encoderCapacity);
    encoder.putInt64(description.currentVersion);
    encoder.putInt64(description.minimumVersion);
    // Two fields that readers skip.
    encoder.putInt64(0);
    encoder.putInt64(0);
    encoder.putString(description.updateUrl);
    // Must equal the number of paths in the loop below.
    encoder.putInt(2);
    for (const std::string& path : {defsPath, rinksPath}) {
        encoder.putString(path);
        encoder.putDouble(folder.announceDate(path));
    }
    // root.b1 holds no date of its own, so announcing it would fail.
    folder.write("root.b1", encoder.data(), std::nullopt);
}
