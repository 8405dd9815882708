#pragma once

class QScrollArea;
class QWidget;

namespace qov {

// APage in a frameless scroll area of AParent: the page keeps the height of
// its rows, scrolled where the window is lower, and the width of its widest
// row, so it never scrolls sideways.
QScrollArea* ScrolledPage(QWidget* APage, QWidget* AParent);

}  // namespace qov
