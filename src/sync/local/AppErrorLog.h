#pragma once

#include "sync/local/MessageLog.h"

#include <memory>

// The application's error log: set by the application shell at start-up (tests set their own);
// none until then, and messages for it are dropped while there is none.
std::shared_ptr<MessageLog> appErrorLog();
void setAppErrorLog(std::shared_ptr<MessageLog> log);
