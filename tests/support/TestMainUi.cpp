#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>

#include "support/SanitizerDefaults.h"
#include "support/TestTimeZone.h"

// View and window tests run a full GUI application (off screen) whose one
// font is the bundled DejaVu Sans, so that text measurements are stable.
int main(int argc, char** argv) {
    setTestTimeZone();
    // Also when the build lists the tests, which runs this program without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "test font DejaVuSans.ttf is missing (fonts-dejavu-core)\n");
        return 1;
    }
    QApplication::setFont(QFont(families.first()));
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Widgets of closed windows are deleted by the event loop; let it finish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
