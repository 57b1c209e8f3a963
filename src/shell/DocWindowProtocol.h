#pragma once

class LWDocument;

// A window controller that shows a document.
class DocWindowProtocol {
public:
    virtual ~DocWindowProtocol() = default;
    virtual LWDocument* doc() const = 0;
};
