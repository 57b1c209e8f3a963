#pragma once

// Gives a grid a new cell height and lays it out again at once, unless the height is unchanged or
// the grid awaits data (its next reload lays it out with the new height).
template <typename Grid>
void setGridHeight(Grid& grid, double (Grid::*get)() const, void (Grid::*set)(double), double height) {
    if (height == (grid.*get)()) return;
    (grid.*set)(height);
    if (grid.isAwaitingData()) return;
    grid.adjustSize();
    grid.setNeedsDisplay();
}
