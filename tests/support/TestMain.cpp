#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/SanitizerDefaults.h"
#include "support/TestTimeZone.h"

// Headless tests run with a core application so that the main thread has an
// event loop for queued notifications and timers.
int main(int argc, char** argv) {
    setTestTimeZone();
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
