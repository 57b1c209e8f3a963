#include "platform/core/MainThread.h"
#include "platform/core/UrlSession.h"

#include "support/SanitizerDefaults.h"

#include <QCoreApplication>
#include <memory>

// A session whose last owner is work still queued for the main thread is released while the
// application object goes away. The program must end, not hang; ctest's timeout catches a hang.
int main(int argc, char** argv) {
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    {
        auto session = std::make_shared<platform::UrlSession>(5.0);
        platform::MainThread::post([session] {});
    }
    app.reset();
    return 0;
}
