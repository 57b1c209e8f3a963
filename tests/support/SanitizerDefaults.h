#pragma once

// Leak reports from inside system libraries that the tests cannot free. The
// sanitizer runtime asks for these itself, so every way of starting a test
// program gets them. Include from each test main only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           // QtPdf 6.4 keeps the loader state of a document that failed to load.
           "leak:libQt6Pdf\n"
           // The PDF view's touch scrolling registers a recognizer that Qt never frees.
           "leak:QScroller::grabGesture\n";
}
