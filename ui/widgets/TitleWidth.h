#pragma once

class QWidget;

namespace qov {

// The width a window's title bar needs for its whole title beside the window
// manager's icon and buttons (at most 800 pixels).
int TitleWidth(const QWidget& AWindow);

// Makes a window wide enough for its title beside the window manager's icon
// and buttons: a short question or a small window under a long caption would
// show the caption cut. A window without a title bar stays as it is.
void WidenForTitle(QWidget& AWindow);

}  // namespace qov
