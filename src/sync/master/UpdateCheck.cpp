/*
 * Compares the server's current and minimum versions with the running one, and works out the
 * verdict, the text, an alert if one is due, and the next reminder day. It works from its input
 * and constants alone; showing the alert and keeping the new reminder day are left to the caller.
 */
#include "sync/master/UpdateCheck.h"

#include <fmt/format.h>

namespace {
std::string runningAndCurrent(PackedVersion current) {
    return "Running:  " + versionString(kAppVersion) + "\nCurrent Release:  " + versionString(current);
}
} // namespace

UpdateCheck UpdateCheck::evaluate(const Input& input) {
    UpdateCheck check;
    check.updateAvailable = input.currentVersion > kAppVersion;
    check.updateRequired = input.minimumVersion > kAppVersion;
    check.reminderDueDate = input.reminderDueDate;

    if (check.updateAvailable) {
        check.verdict = check.updateRequired ? Verdict::required : Verdict::newer;
        check.newVersionText = runningAndCurrent(input.currentVersion);
        if (check.updateRequired)
            check.newVersionText += "\nThis version is obsolete.\nYou must update to the new version.";
        // An automatic refresh repeats the notice only from the reminder day on.
        if (!input.isManualRefresh && input.today < input.reminderDueDate) return check;
        const std::string remind = check.updateRequired
                                       ? std::string("Remind Me Tomorrow")
                                       : fmt::format("Remind Me in {} Days", optionalUpdateReminderDays);
        check.alert = AlertRequest{newVersionMessage, check.newVersionText, {"Visit App Website", remind}};
        check.alertOffersUpdate = true;
        // An optional update shown on the 10th is due again on the 14th, a required one on the
        // 11th.
        check.reminderDueDate =
            check.updateRequired ? nextDay(input.today) : addDays(input.today, optionalUpdateReminderDays);
        return check;
    }

    check.verdict = input.currentVersion == kAppVersion ? Verdict::equal : Verdict::older;
    // Only an explicit check is answered when there is nothing newer; other refreshes get no
    // alert.
    if (input.isCheckForAppUpdate) {
        check.alert =
            check.verdict == Verdict::equal
                ? AlertRequest{"Glissara\n\nUp to Date", "Version " + versionString(kAppVersion), {"OK"}}
                : AlertRequest{
                      "Glissara\n\nPre-Release Version", runningAndCurrent(input.currentVersion), {"OK"}};
    }
    // Clears any pending reminder, so a later release is not held back by an old day.
    check.reminderDueDate = 0;
    return check;
}
