#pragma once

#include <string>

namespace platform {

// Opens web pages in the user's browser.
class Workspace final {
public:
    // Opens an http or https URL; any other URL (a file, a program, a mail
    // address, text that is no URL) is refused and noted in the trace.
    // Answers whether the URL was handed on.
    static bool openUrl(const std::string& url);
};

} // namespace platform
