#pragma once

// A window controller whose window can hold an edit not yet finished.
class ReviewChangesProtocol {
public:
    virtual ~ReviewChangesProtocol() = default;
    virtual bool hasChangesInProgress() const = 0;
    virtual void discardChanges() = 0;
};
