#pragma once

namespace platform {
class Window;
}

// A window controller that can have a sheet open.
class SheetPresenterProtocol {
public:
    virtual ~SheetPresenterProtocol() = default;
    // The sheet's window, none while no sheet is open.
    virtual platform::Window* openSheet() const = 0;
    virtual void cancelSheets() = 0;
};
