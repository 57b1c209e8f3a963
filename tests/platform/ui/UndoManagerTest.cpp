/*
 * Checks the undo and redo stacks through a small editor whose undo step is itself an undoable
 * change. Undoing runs change() with the old value, which registers the opposite step, and the
 * manager keeps that one for redo.
 */
#include "platform/ui/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

// An editor of one value whose every change registers its undo, as a window controller does.
struct Editor {
    UndoManager undoManager;
    std::string value = "a";

    void change(const std::string& newValue) {
        const std::string old = value;
        // The old value is copied into the step, as value is overwritten next. Going from "a" to
        // "b" stores change("a"); undoing it stores change("b") for redo.
        undoManager.registerUndo([this, old] { change(old); });
        value = newValue;
    }
    void edit(const std::string& newValue) {
        change(newValue);
        // Names the step just registered, so it has to follow change(). Undo runs change() alone,
        // yet the redo keeps this name.
        undoManager.setActionName("Change URL");
    }
};

TEST(UndoManagerTest, UndoAndRedoMoveBetweenTheValuesWithTheActionsName) {
    Editor editor;
    EXPECT_FALSE(editor.undoManager.canUndo());
    editor.edit("b");
    editor.edit("c");
    EXPECT_EQ(editor.undoManager.undoActionName(), "Change URL");
    editor.undoManager.undo();
    EXPECT_EQ(editor.value, "b");
    editor.undoManager.undo();
    EXPECT_EQ(editor.value, "a");
    EXPECT_FALSE(editor.undoManager.canUndo());
    EXPECT_EQ(editor.undoManager.redoActionName(), "Change URL");
    editor.undoManager.redo();
    editor.undoManager.redo();
    EXPECT_EQ(editor.value, "c");
    EXPECT_FALSE(editor.undoManager.canRedo());
    editor.undoManager.undo();
    EXPECT_EQ(editor.value, "b");
}

TEST(UndoManagerTest, ANewChangeEndsTheRedoAndRemovingAllActionsEndsBoth) {
    Editor editor;
    editor.edit("b");
    editor.undoManager.undo();
    EXPECT_TRUE(editor.undoManager.canRedo());
    // The undo led back to "a"; a fresh change from there drops the way forward to "b".
    editor.edit("d");
    EXPECT_FALSE(editor.undoManager.canRedo());
    editor.undoManager.removeAllActions();
    EXPECT_FALSE(editor.undoManager.canUndo());
    // With no steps left, undo does nothing and the value stays "d".
    editor.undoManager.undo();
    EXPECT_EQ(editor.value, "d");
    EXPECT_EQ(editor.undoManager.undoActionName(), "");
}

} // namespace
