#pragma once

#include "platform/core/Notification.h"
#include "shell/Message.h"

#include <string>
#include <vector>

// Hands the notification to the main thread's coalescing queue, from any thread. It is posted once
// the main event loop has finished its current work, and only there: while a modal alert, a menu or
// any nested loop runs it waits. One with the same name and object as a waiting one is dropped, so
// a view that asks for "load data" with itself as object reloads once per pass.
void enqueueNotification(platform::Notification notification);

// The answer of every observer of "check observers": appends the observer's line (three blanks and
// its class name, in the report's line attributes) to the observers list. Main thread.
void checkObservers(const std::string& className);

// The lines the observers gave since the debug report last emptied the list. Main thread.
std::vector<Message>& observersLog();
