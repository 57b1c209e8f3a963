#pragma once

#include <filesystem>

// At quit, removes every file and folder of the application-support folder that the application does
// not know, printing a line for each removal first. Hidden entries are never touched, links are
// removed without following them, and the first failure ends the pruning without a report.
void pruneAppSupportFolder(const std::filesystem::path& folder);
