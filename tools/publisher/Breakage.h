#pragma once

#include <string>

// One announcement made wrong on purpose, so that the mismatch paths of a reader can be tried: every
// parent of the file at `path` announces its date or its size off by `delta`.
struct Breakage {
    enum class Field { date, size };

    std::string path; // below the server's base URL, e.g. "rinks/101/main.b1"
    Field field = Field::date;
    double delta = 0; // seconds, or bytes (rounded to whole bytes)
};
