#pragma once

#include "shell/Message.h"

#include <string>
#include <vector>

// The debug report's texts, built on the main thread.

// An empty line and the heading, in the heading attributes.
void appendReportHeading(const std::string& heading, std::vector<Message>& report);
// Nothing for a count below 1; else the count grouped by "," and right-aligned in 10 characters
// (a longer one is not cut), two blanks and the label.
void appendInstanceCount(const std::string& label, long count, std::vector<Message>& report);
// The live instances of the application's classes by section; the counted classes that no section
// names follow under "Other".
std::vector<Message> memoryReport();
// The class of every observer of "check observers", in the order the notification centre calls them.
std::vector<Message> observersReport();
