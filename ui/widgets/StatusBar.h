#pragma once

#include <QStatusBar>

#include <vector>

class QLabel;
class QProgressBar;

namespace qov {

// A status bar of panels side by side, each of a fixed width (or the one
// that takes the rest), holding a text, a rich text with links, or a button.
// Clicks and double clicks on a panel are reported with the panel's index.
// A progress bar at the right end is shown only while a task reports
// progress.

enum class TStatusPanelStyle {
    Text,
    Html,    // rich text; its links open in the browser
    Button,  // a flat push button carrying the text
};

class TQovStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit TQovStatusBar(QWidget* AParent = nullptr);

    // Adds a panel AWidth pixels wide (0: the panel takes the width that
    // the others leave) and gives its index.
    int AddPanel(int AWidth, Qt::Alignment AAlignment = Qt::AlignLeft | Qt::AlignVCenter,
                 TStatusPanelStyle AStyle = TStatusPanelStyle::Text);

    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    // The panel's text; empty for an index out of range.
    QString PanelText(int AIndex) const;
    void SetPanelText(int AIndex, const QString& AText);
    void SetPanelHint(int AIndex, const QString& AHint);
    // The widget that shows the panel (a label or a button), or nullptr.
    QWidget* Panel(int AIndex) const;

    // The progress bar of the status bar, hidden until shown.
    QProgressBar* ProgressBar() const { return FProgress; }

Q_SIGNALS:
    void PanelClick(int AIndex);
    void PanelDblClick(int AIndex);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    std::vector<QWidget*> FPanels;
    QProgressBar* FProgress = nullptr;
};

}  // namespace qov
