#pragma once

#include "sync/local/AppSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// What the targets that go through a rink store need: a core application, so that the store's
// posts have a main thread to go to, and an empty application-support folder. The posts of one
// input are delivered before the next.
class FuzzEnvironment {
public:
    static FuzzEnvironment& shared() {
        static FuzzEnvironment environment;
        return environment;
    }
    void endInput() { QCoreApplication::sendPostedEvents(); }

private:
    FuzzEnvironment() : app(argc, argv) { setAppSupportURL(folder.path().toStdString()); }

    int argc = 1;
    char name[8] = "fuzzing";
    char* argv[2] = {name, nullptr};
    QCoreApplication app;
    QTemporaryDir folder;
};
