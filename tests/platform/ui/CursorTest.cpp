/*
 * Checks hiding the pointer until the mouse moves, seen through Qt's application-wide override
 * cursor. A hidden pointer is a blank override; a mouse move or an explicit request removes it,
 * while a key press leaves it.
 */
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// With no override set the pointer is null, which counts as not hidden.
bool pointerHidden() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}

TEST(CursorTest, AHiddenPointerComesBackWhenTheMouseMovesOrWhenAskedButNotForKeys) {
    Window window({50, 50, 200, 200});
    window.makeKeyAndOrderFront();
    QWindow* handle = window.widget()->windowHandle();

    Cursor::setHiddenUntilMouseMoves(true);
    // Qt keeps override cursors on a stack, so a second push would survive the single restore and
    // fail the null check after the move.
    Cursor::setHiddenUntilMouseMoves(true);
    EXPECT_TRUE(Cursor::isHiddenUntilMouseMoves());
    EXPECT_TRUE(pointerHidden());
    QTest::keyClick(handle, Qt::Key_A);
    EXPECT_TRUE(pointerHidden());
    QTest::mouseMove(handle, QPoint(40, 40));
    EXPECT_FALSE(Cursor::isHiddenUntilMouseMoves());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    Cursor::setHiddenUntilMouseMoves(true);
    EXPECT_TRUE(pointerHidden());
    Cursor::setHiddenUntilMouseMoves(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Showing it again changes nothing more.
    Cursor::setHiddenUntilMouseMoves(false);
    QTest::mouseMove(handle, QPoint(60, 40));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    window.orderOut();
}

} // namespace
