#pragma once

#include <QImage>

#include <string>

namespace platform {

// The project's own drawing of a system image the windows name ("NSCaution",
// "NSRefreshTemplate", "gearshape.fill", "NSStopProgressTemplate",
// "NSLeftFacingTriangleTemplate", "NSRightFacingTriangleTemplate"); a null
// image for any other name.
QImage drawSystemImage(const std::string& name);

} // namespace platform
