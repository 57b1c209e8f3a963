#pragma once

#include <string>

// Opens a web page in the user's browser. The application shell sets one at start-up;
// callers pass only http and https URLs.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(const std::string& url) = 0;
};

// The opener in use, none until one is set.
UrlOpener* urlOpener();
void setUrlOpener(UrlOpener* opener);
