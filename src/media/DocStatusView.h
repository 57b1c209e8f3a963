#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"

#include <memory>

class Doc;

// Shown in place of the PDF view while the open document cannot be shown: a framed panel with the
// state of the document's download, redrawn whenever that document changes.
class DocStatusView final : public platform::View, platform::InstanceCounted<DocStatusView> {
public:
    explicit DocStatusView(const platform::Rect& frame = {});
    ~DocStatusView() override;

    // Observes "doc changed" of its document's rink.
    void awakeFromNib();

    const std::shared_ptr<Doc>& currentDoc() const { return doc; }
    // The main window redraws the view after it sets the document.
    void setCurrentDoc(std::shared_ptr<Doc> currentDoc) { doc = std::move(currentDoc); }
    bool isClosing() const { return closing; }
    // Stops observing; the view then draws nothing.
    void close();

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    std::shared_ptr<Doc> doc;
    bool closing = false;
};
