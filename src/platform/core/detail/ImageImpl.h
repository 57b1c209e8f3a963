/*
 * Defines Image's implementation struct, which holds the picture as a QImage.
 */
#pragma once

#include "platform/core/Image.h"

#include <QImage>

namespace platform {

struct Image::Impl {
    QImage image;
};

} // namespace platform
