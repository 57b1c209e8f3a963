/*
 * Supplies the built-in name and colour of each session kind from one fixed table, along with the
 * list of kinds. A kind's raw value is its index in both, so the enum, the table rows and
 * sessionKindCount have to change together.
 */
#include "sync/records/SessionKind.h"

namespace {

struct KindDefaults {
    std::string name;
    platform::Rgba color;
};

// Rows follow the enum's order: freestyle has raw value 4 and finds the fifth row. A row too many
// doesn't compile, but a missing one would shift later kinds and leave the last with an empty
// name.
const std::array<KindDefaults, sessionKindCount>& defaults() {
    static const std::array<KindDefaults, sessionKindCount> table{{
        {"Resurface", {1.0, 1.0, 1.0, 1.0}},
        {"Public Session", {0.5383967237, 0.9808743596, 0.5659947694, 1.0}},
        {"Private", {0.9490196078, 0.4823529412, 0.9803921569, 1.0}},
        {"Rental", {0.7647058824, 0.4980392157, 1.0, 1.0}},
        {"Freestyle", {0.9803921569, 0.9960784314, 0.4980392157, 1.0}},
        {"Skating School", {0.9698877931, 0.8029803963, 0.377935896, 1.0}},
        {"Hockey Game", {0.431372549, 0.6117647059, 1.0, 1.0}},
        {"Hockey Practice", {0.6117647059, 0.8196078431, 1.0, 1.0}},
        {"Stick Time", {0.368627451, 0.937254902, 1.0, 1.0}},
        {"Pickup Hockey", {0.368627451, 0.937254902, 1.0, 1.0}},
        {"Other", {0.7960784314, 0.7960784314, 0.7960784314, 1.0}},
        {"Synchronized", {1.0, 0.5450980392, 0.3921568627, 1.0}},
        {"Private Training", {0.6898393351, 0.4023191717, 0.9688127637, 1.0}},
        {"Special Event", {1.0, 0.3, 0.3, 1.0}},
        {"Group Exercise Class", {0.56849388, 0.9750403762, 0.4748319317, 1.0}},
        {"Class", {0.9960784314, 1.0, 0.4823529412, 1.0}},
        {"Party", {0.07288138839, 0.9528827071, 0.9447618589, 1.0}},
        {"Meeting", {0.4937003265, 0.6352678255, 0.9792521596, 1.0}},
        {"Broomball", {1.0, 0.15, 0.15, 1.0}},
    }};
    return table;
}

} // namespace

const std::array<SessionKind, sessionKindCount>& allSessionKinds() {
    // Built once, on the first call; the language makes that initialisation thread-safe.
    static const auto kinds = [] {
        std::array<SessionKind, sessionKindCount> all{};
        for (int i = 0; i < sessionKindCount; ++i)
            all[i] = SessionKind(i);
        return all;
    }();
    return kinds;
}

const std::string& sessionKindName(SessionKind kind) {
    // The index is not checked, so raw numbers should pass sessionKindFromRaw first. The reference
    // stays valid because the table is static.
    return defaults()[std::size_t(kind)].name;
}

platform::Rgba sessionKindColor(SessionKind kind) {
    return defaults()[std::size_t(kind)].color;
}
