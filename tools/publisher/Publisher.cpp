/*
 * Checks the options, reads the description and lets one RinkPublisher per rink and then the
 * MasterPublisher write into a single ServerFolder. The publishers return no errors: the folder
 * keeps the first problem, and finish() reports it or hands over the manifest.
 */
#include "publisher/Publisher.h"

#include "platform/core/Calendar.h"
#include "publisher/DescriptionReader.h"
#include "publisher/MasterPublisher.h"
#include "publisher/PublicationWeeks.h"
#include "publisher/RinkPublisher.h"
#include "publisher/ServerFolder.h"

#include <QGuiApplication>

#include <cmath>

namespace {
std::optional<std::string> breakageProblem(const Breakage& breakage) {
    if (breakage.delta == 0) return "a breakage needs a delta other than 0";
    // Sizes are announced as integers, so a delta of 1.5 is refused here; a date may shift by a
    // fraction of a second.
    if (breakage.field == Breakage::Field::size && std::trunc(breakage.delta) != breakage.delta)
        return "a size breakage needs a whole number of bytes";
    return std::nullopt;
}
} // namespace

std::filesystem::path serverRoot(const std::filesystem::path& output) {
    return output / "glissara";
}

std::optional<std::vector<PublishedFile>> publish(const std::filesystem::path& description,
                                                  const std::filesystem::path& output,
                                                  const PublishOptions& options, std::string* error) {
    // The cast also gives null when no application object exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        *error = "publishing draws images and needs a QGuiApplication";
        return std::nullopt;
    }
    if (options.breakage)
        if (const auto problem = breakageProblem(*options.breakage)) {
            *error = *problem;
            return std::nullopt;
        }
    const auto contents = readDescription(description, error);
    if (!contents) return std::nullopt;

    const platform::DateComponents today = platform::Calendar::components(options.publicationTime);
    const PublicationWeeks weeks{makeDayCode(today.year, today.month, today.day), contents->weeksBefore,
                                 contents->weeksAfter};
    // One folder serves all publishers, so a path used by two rinks is noticed.
    ServerFolder folder(serverRoot(output), options.publicationTime, options.breakage);
    for (const RinkDescription& rink : contents->rinks)
        RinkPublisher(rink, weeks, folder).publish();
    MasterPublisher(*contents, options.serverUrl, folder).publish();
    return folder.finish(error);
}
