// glissara-publish: writes a complete data-server folder below OUTPUT_FOLDER/glissara from a JSON
// description (see `usage`).

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "publisher/Publisher.h"

#include <QDate>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* usage =
    "usage: glissara-publish DESCRIPTION.json OUTPUT_FOLDER [--today YYYY-MM-DD] [--server-url URL]\n"
    "                        [--break-date PATH SECONDS | --break-size PATH BYTES]\n"
    "  --today       publish as on that day (noon, local time) instead of now\n"
    "  --server-url  the server URL of every rink that the description leaves without one,\n"
    "                e.g. http://127.0.0.1:8080/glissara\n"
    "  --break-date, --break-size\n"
    "                announce the date or size of the file at PATH (below the base URL) off by the amount\n";

// Noon of the day in the local time zone, whose day the publication then takes as its own.
std::optional<platform::TimeInterval> noonOf(const char* text) {
    // The text must match the pattern in full and name a real day: "2025-02-30" or "2025-1-5"
    // gives an invalid QDate and so no time.
    const QDate day = QDate::fromString(QString::fromUtf8(text), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return std::nullopt;
    platform::DateComponents noon;
    noon.year = day.year();
    noon.month = day.month();
    noon.day = day.day();
    // Noon lies far enough from both midnights that a one-hour daylight-saving shift can not move
    // the time into a neighbouring day.
    noon.hour = 12;
    return platform::Calendar::date(noon);
}

std::optional<double> amount(const char* text) {
    bool valid = false;
    const double value = QString::fromUtf8(text).toDouble(&valid);
    if (!valid) return std::nullopt;
    return value;
}

// Returns the exit status so that main can write `return fail(...)`: 2 for a wrong command line,
// while a failed publication returns 1 without the usage text.
int fail(const std::string& message) {
    std::fprintf(stderr, "glissara-publish: %s\n%s", message.c_str(), usage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the environment has to be set before
    // it. It also takes the options that Qt knows out of argc and argv, so the loop below sees
    // only what is left.
    QGuiApplication app(argc, argv);

    std::vector<std::string> files;
    PublishOptions options;
    options.publicationTime = platform::Clock::now();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option given last without its value matches no branch that needs one and ends in the
        // "--" branch, which reports it as incomplete.
        const bool hasValue = i + 1 < argc;
        if (argument == "--today" && hasValue) {
            const auto time = noonOf(argv[++i]);
            if (!time) return fail("--today needs a date such as 2025-01-05");
            options.publicationTime = *time;
        } else if (argument == "--server-url" && hasValue) {
            options.serverUrl = argv[++i];
        } else if ((argument == "--break-date" || argument == "--break-size") && i + 2 < argc) {
            // With i on the option, the path is at i + 1 and the amount at i + 2; both are skipped
            // only after use. There is one breakage to fill, so a later --break option replaces an
            // earlier one.
            const auto delta = amount(argv[i + 2]);
            if (!delta) return fail(std::string(argument) + " needs a number after the path");
            options.breakage =
                Breakage{argv[i + 1],
                         argument == "--break-date" ? Breakage::Field::date : Breakage::Field::size, *delta};
            i += 2;
        } else if (argument.starts_with("--")) {
            return fail("unknown or incomplete option " + std::string(argument));
        } else {
            files.emplace_back(argument);
        }
    }
    if (files.size() != 2) return fail("needs a description and an output folder");

    std::string error;
    const auto manifest = publish(files[0], files[1], options, &error);
    if (!manifest) {
        std::fprintf(stderr, "glissara-publish: %s\n", error.c_str());
        return 1;
    }
    std::printf("published %zu files below %s\n", manifest->size(), serverRoot(files[1]).string().c_str());
    return 0;
}
