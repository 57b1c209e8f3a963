#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the application delegate needs of an open document during a termination review.
class DocumentProtocol {
public:
    virtual ~DocumentProtocol() = default;
    virtual std::optional<std::filesystem::path> documentURL() const = 0;
    virtual bool isEdited() const = 0;
    virtual std::string description() const = 0;
    // Shows the document's unsaved-changes sheet; the document reports its outcome later through
    // the delegate's documentReviewed.
    virtual void reviewUnsavedChanges() = 0;
};
