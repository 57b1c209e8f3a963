#include "shell/AppVersion.h"

// Set by the build from the project's version, in place of a bundle's information dictionary.
std::string appVersion() {
    return GLISSARA_SHORT_VERSION;
}
