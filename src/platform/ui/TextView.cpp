/*
 * Shows attributed text in a read-only QTextBrowser that fills the view's widget. The view keeps
 * the text it was given, and showText rebuilds the browser's document from it, both when the text
 * is replaced and when a paint finds that the appearance has changed since the last build. Links
 * are reported by the browser and opened through the workspace.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/Workspace.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include <functional>
#include <memory>

namespace platform {

namespace {

Qt::Alignment qtAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::right:
        return Qt::AlignRight;
    case TextAlignment::center:
        return Qt::AlignHCenter;
    case TextAlignment::left:
        break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat charFormat(const AttributedString::Run& run, Appearance::Name appearance) {
    QTextCharFormat format;
    format.setFont(toQt(run.attributes.font));
    format.setForeground(toQt(run.attributes.foregroundColor, appearance));
    // Qt reports a click only on text that is an anchor with a target.
    if (!run.link.empty()) {
        format.setAnchor(true);
        format.setAnchorHref(toQt(run.link));
        // After setFont, which sets the underline property too and would undo this.
        format.setFontUnderline(true);
    }
    return format;
}

QTextBlockFormat blockFormat(const TextAttributes& attributes) {
    const ParagraphStyle style = attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle{};
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(style.alignment));
    // Space below the paragraph, which Qt keeps as part of the block.
    format.setBottomMargin(clampedLength(style.paragraphSpacing));
    QList<QTextOption::Tab> tabs;
    for (const TextTab& tab : style.tabStops)
        tabs.append(QTextOption::Tab(clampedLength(tab.location), toQtTabType(tab.alignment)));
    format.setTabPositions(tabs);
    return format;
}

// Shows the text again when the view is about to be drawn in another appearance than the one
// its colours were resolved by.
class AppearanceWatch final : public QObject {
public:
    explicit AppearanceWatch(std::function<void()> check) : check(std::move(check)) {}

protected:
    // The check runs before the browser paints, and returning false lets that paint go on, now
    // with the new colours.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) check();
        return false;
    }

private:
    std::function<void()> check;
};

} // namespace

struct TextView::Parts {
    // Owned by the view's widget as its Qt child, so it is not deleted here.
    QTextBrowser* browser = nullptr;
    std::unique_ptr<AppearanceWatch> watch;
    // The appearance that the current document's colours were resolved by; showText updates it.
    Appearance::Name shownIn = Appearance::Name::light;
};

TextView::TextView(const Rect& frame) : View(frame), parts(std::make_unique<Parts>()) {
    auto* browser = new QTextBrowser(widget());
    browser->setReadOnly(true);
    // The browser must not navigate to a link by itself, as that would replace the shown text; a
    // click only emits anchorClicked.
    browser->setOpenLinks(false);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->document()->setDocumentMargin(2);
    // The option is a copy, so it has to be set back; its other values stay as they were.
    QTextOption option = browser->document()->defaultTextOption();
    option.setTabStopDistance(ParagraphStyle::defaultTabInterval);
    browser->document()->setDefaultTextOption(option);
    browser->setGeometry(0, 0, widget()->width(), widget()->height());
    parts->browser = browser;
    parts->watch = std::make_unique<AppearanceWatch>([this] {
        // showText records the new appearance, so the paint it causes finds no difference and does
        // not rebuild again.
        if (effectiveAppearance() != parts->shownIn) showText();
    });
    // A scroll area receives its paint events at the viewport, not at the browser itself.
    browser->viewport()->installEventFilter(parts->watch.get());
    // Web pages only: the workspace refuses any other kind of URL.
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                     [](const QUrl& url) { Workspace::openUrl(url.toString().toStdString()); });
}

TextView::~TextView() {
    // The base destructor deletes the widget later, from the event loop, so the browser outlives
    // this object. Its signals and the filter, whose check captures this view, are detached first.
    QObject::disconnect(parts->browser, nullptr, nullptr, nullptr);
    parts->browser->viewport()->removeEventFilter(parts->watch.get());
}

void TextView::setAttributedText(const AttributedString& newText) {
    // Kept so that the colours can be resolved again without the caller.
    text = newText;
    showText();
}

void TextView::showText() {
    QTextBrowser& browser = *parts->browser;
    const Appearance::Name appearance = parts->shownIn = effectiveAppearance();
    QScrollBar& scroller = *browser.verticalScrollBar();
    // Read before clear, which sends the scroller back to the top.
    const int position = scroller.value();
    browser.clear();
    QTextCursor cursor(browser.document());
    bool first = true;
    for (const AttributedString::Paragraph& paragraph : text.paragraphs()) {
        // The first paragraph is the document's own block.
        if (!first) cursor.insertBlock();
        first = false;
        // A new block starts with the format of the one before it, so each paragraph sets its own
        // after the block is inserted.
        cursor.setBlockFormat(blockFormat(paragraph.attributes));
        for (const AttributedString::Run& run : paragraph.runs)
            cursor.insertText(toQt(run.text), charFormat(run, appearance));
    }
    // The scroll bar clamps the value, so a shorter text ends up at its new end.
    scroller.setValue(position);
}

void TextView::scrollToEnd() {
    QTextBrowser& browser = *parts->browser;
    QTextCursor end(browser.document());
    end.movePosition(QTextCursor::End);
    browser.setTextCursor(end);
    browser.ensureCursorVisible();
    // Paints immediately instead of queueing an update, so the end shows even while the caller
    // keeps the event loop waiting.
    browser.viewport()->repaint();
}

void TextView::frameDidChange() {
    // The browser lives in the widget's own coordinates, so only the size matters.
    parts->browser->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
