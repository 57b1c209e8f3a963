/*
 * Checks that a string is a web address before passing it to the desktop's URL handler.
 */
#include "platform/ui/Workspace.h"

#include "platform/core/Trace.h"
#include "platform/ui/detail/QtConversions.h"

#include <QDesktopServices>
#include <QUrl>

#include <fmt/format.h>

namespace platform {

bool Workspace::openUrl(const std::string& url) {
    const QUrl parsed(toQt(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != "http" && scheme != "https") || parsed.host().isEmpty()) {
        trace(fmt::format("Workspace: refused to open \"{}\"\n", url));
        return false;
    }
    return QDesktopServices::openUrl(parsed);
}

} // namespace platform
