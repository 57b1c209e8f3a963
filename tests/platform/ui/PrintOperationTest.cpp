#include "platform/ui/PrintOperation.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/WindowWidget.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintDialog>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace platform;

namespace {

// The paper and margins of a schedule print: letter paper, 20, 30, 70, 35.
PrintInfo schedulePrintInfo() {
    PrintInfo info;
    info.setPaperSize({612, 792});
    info.setLeftMargin(20);
    info.setRightMargin(30);
    info.setTopMargin(70);
    info.setBottomMargin(35);
    return info;
}

TextAttributes attributes(double size, TextAlignment alignment = TextAlignment::left) {
    auto style = std::make_shared<ParagraphStyle>();
    style->alignment = alignment;
    return {Font::systemFont(size), Color::black(), style};
}

// A page as the schedule views print one: text and a band that runs past the
// printable area, a subview, and a page border with a title, a footer and a
// mark in the paper's lower-left corner.
class PageView final : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override {
        drewToScreen = context.isDrawingToScreen();
        context.drawText("Morning Session", {10, 20, 300, 20}, attributes(12), usesLineFragmentOrigin);
        context.setFillColor(Color::black());
        context.fillRect({0, 100, 2000, 10});
    }
    void drawPageBorderWithSize(GraphicsContext& context, Size paper) override {
        const PrintInfo& info = PrintOperation::currentOperation()->printInfo();
        const double L = info.leftMargin(), R = info.rightMargin(), T = info.topMargin(),
                     B = info.bottomMargin();
        context.drawText("Central Rink", {L, paper.height - T + 26, paper.width - L - R, 24},
                         attributes(14, TextAlignment::center), usesLineFragmentOrigin);
        context.drawText("Printed 5/3/26", {paper.width - R - 152, B - 20, 150, 15},
                         attributes(7, TextAlignment::right), usesLineFragmentOrigin);
        context.setFillColor(Color::black());
        context.fillRect({0, 0, 10, 10});
        flipped = context.isFlipped();
    }
    bool flipped = true;
    bool drewToScreen = true;
};

class SquareView final : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override {
        context.setFillColor(Color(0, 0, 1));
        context.fillRect(bounds());
    }
};

class PrintOperationTest : public testing::Test {
protected:
    void TearDown() override { PrintOperation::setDialogResponder(nullptr); }

    // Prints the page through the dialog, answered with the PDF file.
    bool print(const std::shared_ptr<View>& page) {
        PrintOperation::setDialogResponder([this](const PrintOperation&) { return pdf; });
        std::optional<bool> printed;
        PrintOperation::printOperationWithView(page, schedulePrintInfo())
            ->runOperationModalForWindow(window, [&](bool done) { printed = done; });
        EXPECT_TRUE(support::runLoopUntil([&] { return printed.has_value(); }));
        return printed.value_or(false);
    }

    // Where the text stands on the page, in points from the paper's top-left.
    static QRectF textBounds(QPdfDocument& document, const QString& text) {
        const int start = document.getAllText(0).text().indexOf(text);
        if (start < 0) return {};
        return document.getSelectionAtIndex(0, start, int(text.size())).boundingRectangle();
    }

    support::TemporaryFolder folder;
    std::filesystem::path pdf = folder.path() / "page.pdf";
    Window window{{40, 40, 300, 200}};
};

} // namespace

TEST_F(PrintOperationTest, APrintedViewIsDrawnOnThePaperWithItsBorderInPaperCoordinates) {
    auto page = std::make_shared<PageView>(Rect{0, 0, 562, 687});
    page->addSubview(std::make_shared<SquareView>(Rect{50, 200, 40, 40}));
    ASSERT_TRUE(print(page));
    EXPECT_FALSE(page->flipped);
    EXPECT_FALSE(page->drewToScreen);

    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pagePointSize(0), QSizeF(612, 792));

    // The view's (10, 20) is the printable area's, 20 and 70 points in.
    const QRectF session = textBounds(document, "Morning Session");
    EXPECT_NEAR(session.left(), 30, 2);
    EXPECT_GE(session.top(), 89);
    EXPECT_LE(session.bottom(), 90 + 16);

    // Border rectangles count from the lower-left corner, y upwards, and their
    // text stands at their top: the title's (20, 748, 562, 24) runs 20 to 44
    // from the paper's top.
    const QRectF title = textBounds(document, "Central Rink");
    EXPECT_NEAR(title.center().x(), 20 + 562 / 2.0, 2);
    EXPECT_GE(title.top(), 19);
    EXPECT_LE(title.top(), 25);
    // The footer's rectangle is (430, 15, 150, 15): 762 to 777 from the top, right-aligned at 580.
    const QRectF footer = textBounds(document, "Printed 5/3/26");
    EXPECT_NEAR(footer.right(), 580, 2);
    EXPECT_GE(footer.top(), 761);
    EXPECT_LE(footer.bottom(), 778);

    const QImage image = document.render(0, QSize(612, 792));
    // Paper left blank renders transparent.
    const auto isDark = [&](int x, int y) {
        return qAlpha(image.pixel(x, y)) > 200 && qGray(image.pixel(x, y)) < 60;
    };
    // The mark at the paper's lower-left corner.
    EXPECT_TRUE(isDark(5, 787));
    EXPECT_FALSE(isDark(5, 775));
    // The band, 100 points down the view, stops at the right margin.
    EXPECT_TRUE(isDark(300, 175));
    EXPECT_FALSE(isDark(612 - 30 + 10, 175));
    // The subview, drawn at its frame.
    EXPECT_EQ(image.pixelColor(90, 290), QColor(0, 0, 255));
    EXPECT_NE(image.pixelColor(60, 265), QColor(0, 0, 255));
}

TEST_F(PrintOperationTest, ThePrintDialogIsModalToItsWindowAndCancellingPrintsNothing) {
    window.makeKeyAndOrderFront();
    std::optional<bool> printed;
    PrintOperation::printOperationWithView(std::make_shared<PageView>(Rect{0, 0, 100, 100}),
                                           schedulePrintInfo())
        ->runOperationModalForWindow(window, [&](bool done) { printed = done; });
    auto* dialog = window.widget()->findChild<QPrintDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(printed.has_value());

    dialog->reject();
    ASSERT_TRUE(printed.has_value());
    EXPECT_FALSE(*printed);
}
