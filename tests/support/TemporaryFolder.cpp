/*
 * Wraps a QTemporaryDir, complete only here, which is why the destructor is defined here.
 */
#include "support/TemporaryFolder.h"

#include <QTemporaryDir>

namespace support {

TemporaryFolder::TemporaryFolder()
    : directory(std::make_unique<QTemporaryDir>()), folder(directory->path().toStdString()) {}

TemporaryFolder::~TemporaryFolder() = default;

} // namespace support
