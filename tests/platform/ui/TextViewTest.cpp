/*
 * Checks scrolling, tab stops, colours and links of a text view in a shown window. The tests set
 * attributed text through the view, then look at the Qt text browser behind it: its scroll bar,
 * its cursor and a grab of its viewport. The grab leaves out the scroll bars, so the ink found in
 * it comes from the text.
 */
#include "platform/ui/TextView.h"
#include "support/ControlWindow.h"
#include "support/Ink.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

#include <string>

using namespace platform;

namespace {

// Stands in for the browser: Qt hands it the URLs it would open.
class Browser final : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // Qt calls this by the name given to setUrlHandler, so it has to be a slot of a class with
    // Q_OBJECT.
    void open(const QUrl& url) { opened << url.toString(); }
};

class TextViewTest : public support::ControlWindow {
protected:
    std::shared_ptr<TextView> log = add(std::make_shared<TextView>(Rect{10, 10, 300, 120}));

    // Gives count lines in all: count - 1 numbered errors and then the last one, without a newline
    // after it. Texts of different counts therefore begin alike.
    static AttributedString lines(int count, const std::string& last = "the end") {
        std::string text;
        for (int i = 1; i < count; ++i)
            text += "Error " + std::to_string(i) + ": the server could not be reached\n";
        return AttributedString(text + last, {Font::systemFont(11), Color::black(), {}});
    }
    QTextBrowser* browser() const { return control<QTextBrowser>(*log); }
    QScrollBar* scroller() const { return browser()->verticalScrollBar(); }
};

TEST_F(TextViewTest, ScrollingToTheEndShowsTheLastLineWithAnEmptySelectionThere) {
    log->setAttributedText(lines(40));
    EXPECT_EQ(scroller()->value(), 0);
    log->scrollToEnd();
    EXPECT_GT(scroller()->value(), scroller()->maximum() - 10);
    EXPECT_TRUE(browser()->viewport()->rect().contains(browser()->cursorRect()));
    const QTextCursor cursor = browser()->textCursor();
    EXPECT_FALSE(cursor.hasSelection());
    EXPECT_TRUE(cursor.atEnd());
    // Scrolling moves the cursor but must leave the text and its attributes as they were set.
    EXPECT_EQ(log->attributedText(), lines(40));

    // The last line shows in the lower part of the view.
    const QImage shown = browser()->viewport()->grab().toImage();
    EXPECT_GT(support::inkBounds(shown).bottom(), shown.height() - 30);
}

TEST_F(TextViewTest, ReplacingTheTextKeepsTheScrollPosition) {
    log->setAttributedText(lines(40));
    scroller()->setValue(scroller()->maximum() / 2);
    const int middle = scroller()->value();
    // Makes sure the text is taller than the view; with nothing to scroll, the comparison below
    // would hold at 0 and prove nothing.
    ASSERT_GT(middle, 0);
    log->setAttributedText(lines(41));
    EXPECT_EQ(scroller()->value(), middle);
    // A shorter text keeps as much of it as it can.
    log->setAttributedText(lines(2));
    // Two lines fit in the view, so the scroll range shrinks to nothing and the position with it.
    EXPECT_EQ(scroller()->value(), 0);
}

TEST_F(TextViewTest, TabsStopAtTheParagraphStylesTabStops) {
    struct Case {
        TextAlignment alignment;
        double location;
        // Where the text after the tab begins or ends (one side is checked).
        bool checksRightEdge;
    };
    // After a left stop at 120 the number begins near column 122; before a right stop at 200 it
    // ends near 202.
    for (const Case& c : {Case{TextAlignment::left, 120, false}, Case{TextAlignment::right, 200, true}}) {
        auto style = std::make_shared<ParagraphStyle>();
        style->tabStops = {{c.alignment, c.location}};
        log->setAttributedText(AttributedString("\t1,234", {Font::systemFont(14), Color::black(), style}));
        const QRect ink = support::inkBounds(browser()->viewport()->grab().toImage());
        // The document keeps a 2-point margin.
        EXPECT_NEAR(c.checksRightEdge ? ink.right() + 1 : ink.left(), c.location + 2, 2) << c.location;
    }
}

TEST_F(TextViewTest, RunsKeepTheirColoursAndAClickOnALinkOpensIt) {
    Browser web;
    // Sends https links to the local object instead of the desktop's browser.
    QDesktopServices::setUrlHandler("https", &web, "open");
    AttributedString text("See ", {Font::systemFont(14), Color::black(), {}});
    text.append("the notices", {Font::systemFont(14), Color(1, 0, 0), {}},
                "https://rinks.example.org/notices");
    log->setAttributedText(text);
    QWidget* viewport = browser()->viewport();
    const QImage shown = viewport->grab().toImage();
    QRect red;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The thresholds accept the softened edges of red letters but neither black, which
            // lacks red, nor white, which has too much green and blue. The union of these pixels
            // is the area of the link.
            if (c.red() > 180 && c.green() < 120 && c.blue() < 120) red |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(red.isNull());
    // The black "See " comes first, so the red must not start at the left edge.
    EXPECT_GT(red.left(), 20);

    QTest::mouseClick(viewport, Qt::LeftButton, {}, red.center());
    // The handler points to the local web object, so it is removed before that goes away.
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(web.opened, QStringList{"https://rinks.example.org/notices"});
}

} // namespace

#include "TextViewTest.moc"
