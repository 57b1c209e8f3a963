#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The undo and redo history of one editor. Each change registers the operation that undoes
// it; that operation, run by undo, registers the opposite change in turn, which redo runs.
class UndoManager final {
public:
    using Operation = std::function<void()>;

    // Registered while undoing, the operation becomes the redo; otherwise it is a new undo, and
    // a change made outside undo and redo ends what could be redone.
    void registerUndo(Operation operation);
    // Names the operation registered last ("Change URL").
    void setActionName(const std::string& name);

    bool canUndo() const { return !undoStack.empty(); }
    bool canRedo() const { return !redoStack.empty(); }
    // The name of what undo or redo would do; empty when there is nothing.
    std::string undoActionName() const;
    std::string redoActionName() const;
    void undo();
    void redo();
    void removeAllActions();

private:
    struct Entry {
        Operation operation;
        std::string name;
    };
    enum class Phase { idle, undoing, redoing };

    void run(std::vector<Entry>& from, Phase phase);

    std::vector<Entry> undoStack;
    std::vector<Entry> redoStack;
    Phase phase = Phase::idle;
    // The stack that got the last registration, for setActionName.
    std::vector<Entry>* lastRegistered = nullptr;
};

} // namespace platform
