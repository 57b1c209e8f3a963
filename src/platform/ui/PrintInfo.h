#pragma once

#include "platform/ui/Size.h"

namespace platform {

// The settings of a print job in points: the paper's size and the margins
// that frame the printable area. A job prints each page clipped to that area,
// from its top-left corner, neither centred nor scaled.
class PrintInfo final {
public:
    // The paper of the default printer (else of the locale), with margins of 72.
    PrintInfo();

    // The settings that print jobs start from; what is set on it stays for later jobs.
    static PrintInfo& sharedPrintInfo();

    Size paperSize() const { return paper; }
    void setPaperSize(Size size) { paper = size; }
    double leftMargin() const { return left; }
    void setLeftMargin(double margin) { left = margin; }
    double rightMargin() const { return right; }
    void setRightMargin(double margin) { right = margin; }
    double topMargin() const { return top; }
    void setTopMargin(double margin) { top = margin; }
    double bottomMargin() const { return bottom; }
    void setBottomMargin(double margin) { bottom = margin; }

    // The paper less the margins.
    Size printableSize() const { return {paper.width - left - right, paper.height - top - bottom}; }

private:
    Size paper;
    double left = 72;
    double right = 72;
    double top = 72;
    double bottom = 72;
};

} // namespace platform
