/*
 * Keeps two stacks of operations and moves changes between them by running them. The phase tells
 * registerUndo where an operation belongs: run sets it around the call, so what is registered
 * during an undo lands on the redo stack and the rest on the undo stack.
 */
#include "platform/ui/UndoManager.h"

namespace platform {

void UndoManager::registerUndo(Operation operation) {
    std::vector<Entry>& target = phase == Phase::undoing ? redoStack : undoStack;
    // A redo also registers on the undo stack, but must leave the remaining redo entries alone.
    if (phase == Phase::idle) redoStack.clear();
    target.push_back({std::move(operation), {}});
    lastRegistered = &target;
}

void UndoManager::setActionName(const std::string& name) {
    if (lastRegistered && !lastRegistered->empty()) lastRegistered->back().name = name;
}

std::string UndoManager::undoActionName() const {
    return undoStack.empty() ? std::string() : undoStack.back().name;
}

std::string UndoManager::redoActionName() const {
    return redoStack.empty() ? std::string() : redoStack.back().name;
}

void UndoManager::undo() {
    run(undoStack, Phase::undoing);
}

void UndoManager::redo() {
    run(redoStack, Phase::redoing);
}

void UndoManager::removeAllActions() {
    undoStack.clear();
    redoStack.clear();
    lastRegistered = nullptr;
}

void UndoManager::run(std::vector<Entry>& from, Phase runPhase) {
    // An operation that calls undo or redo itself has no effect there.
    if (from.empty() || phase != Phase::idle) return;
    Entry entry = std::move(from.back());
    from.pop_back();
    phase = runPhase;
    // Shows afterwards whether the operation registered an opposite; if not, no entry gets the
    // name.
    lastRegistered = nullptr;
    entry.operation();
    phase = Phase::idle;
    // The opposite change keeps the name of the one it reverses.
    if (lastRegistered && !lastRegistered->empty() && lastRegistered->back().name.empty())
        lastRegistered->back().name = entry.name;
}

} // namespace platform
