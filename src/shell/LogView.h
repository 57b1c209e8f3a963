#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"
#include "shell/Message.h"

#include <cstddef>
#include <optional>
#include <vector>

// A scrollable list of one-line messages, each drawn with its own attributes or the view's. It
// lives in a scroll view; its height follows its lines, at least the visible height.
class LogView final : public platform::View, platform::InstanceCounted<LogView> {
public:
    static constexpr double topMargin = 6;
    static constexpr double bottomMargin = 10;
    static constexpr double sideMargin = 10;

    explicit LogView(const platform::Rect& frame = {});
    ~LogView() override;

    // Once the layout has put the view into its scroll view: observes the superview's frame and
    // "check observers", sets the report tab stops and the default attributes, fits the size.
    void awakeFromNib();
    // Height: the lines with their margins or the superview's height, whichever is larger; width:
    // the superview's.
    void adjustSize();

    // From any thread: replaces the lines; the main thread fits the size and shows them from the top.
    void show(std::vector<Message> lines);
    // The main-thread part of show, for the present lines.
    void showFromTop();
    // From any thread: while lines are not yet shown, fits the size and scrolls to the last one.
    void flushLog();
    // Empties the view only; the list's owner keeps its data.
    void clearLog();
    // Observes and draws nothing from then on.
    void close();

    const std::vector<Message>& messages() const { return lines; }
    bool isClosing() const { return closing; }
    double lineHeight() const { return height; }
    const platform::TextAttributes& textAttributes() const { return textAttr; }

    // The lines that a band from y, h high, touches: first and last index, none when empty.
    struct LineRange {
        std::size_t first;
        std::size_t last;
    };
    static std::optional<LineRange> linesInBand(double y, double h, double lineHeight, std::size_t count);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

    // Outlet: enabled exactly while the view has lines.
    platform::Button* clearLogButton = nullptr;

private:
    void showLines(std::vector<Message> newLines);
    void enableClearButton();

    std::vector<Message> lines;
    bool changed = false;
    platform::TextAttributes textAttr;
    double height = 18;
    bool closing = false;
};
