#pragma once

#include "sync/dates/DayCode.h"
#include "sync/master/AppVersion.h"
#include "sync/notifications/AlertPresenter.h"

#include <optional>
#include <string>

// What the server's versions mean for this program, and what the user is told.
struct UpdateCheck {
    enum class Verdict { equal, newer, required, older };

    struct Input {
        PackedVersion currentVersion = 0;
        PackedVersion minimumVersion = 0;
        bool isManualRefresh = false;
        bool isCheckForAppUpdate = false;
        DayCode today = 0;
        DayCode reminderDueDate = 0;
    };

    Verdict verdict = Verdict::equal;
    bool updateAvailable = false; // the current release is above this version
    bool updateRequired = false;  // the minimum version is above this version
    // The running and the released versions, when a newer one exists (printed whether shown or not).
    std::string newVersionText;
    std::optional<AlertRequest> alert;
    // The alert's first button opens the update page.
    bool alertOffersUpdate = false;
    DayCode reminderDueDate = 0;

    static UpdateCheck evaluate(const Input& input);
};

inline constexpr const char* newVersionMessage = "Glissara\n\nA new version is available";
// Days until an automatic refresh shows the notice of an optional update again.
inline constexpr int optionalUpdateReminderDays = 4;
