/*
 * Keeps the panels of a status bar in one vector, where a panel's place is its index in calls and
 * signals. AddPanel builds a label or a button and appends it; the text and hint methods look it
 * up through Panel and pass over an index out of range. Clicks arrive in two ways: by a button's
 * own signal and, for labels, through the event filter.
 */
#include "ui/widgets/StatusBar.h"

#include "ui/widgets/ShownText.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>

namespace qov {

TQovStatusBar::TQovStatusBar(QWidget* AParent) : QStatusBar(AParent)
{
    setSizeGripEnabled(false);
    FProgress = new QProgressBar(this);
    FProgress->setFixedWidth(150);
    FProgress->setTextVisible(false);
    FProgress->setVisible(false);
    addPermanentWidget(FProgress);
}

int TQovStatusBar::AddPanel(int AWidth, Qt::Alignment AAlignment, TStatusPanelStyle AStyle)
{
    // Taken before the panel is appended, so it equals the panel's place. The button's lambda
    // keeps this number, so panels must not be removed or reordered.
    const int index = PanelCount();
    QWidget* panel = nullptr;
    if (AStyle == TStatusPanelStyle::Button) {
        auto* button = new QToolButton(this);
        connect(button, &QToolButton::clicked, this, [this, index] { Q_EMIT PanelClick(index); });
        panel = button;
    } else {
        auto* label = new QLabel(this);
        label->setAlignment(AAlignment);
        if (AStyle == TStatusPanelStyle::Html) {
            label->setTextFormat(Qt::RichText);
            label->setOpenExternalLinks(true);
        } else {
            label->setTextFormat(Qt::PlainText);
        }
        // A QLabel has no clicked signal, so its mouse events are watched in eventFilter.
        label->installEventFilter(this);
        panel = label;
    }
    if (AWidth > 0) {
        panel->setFixedWidth(AWidth);
    } else {
        // A stretching panel takes the room it is given: a long text never
        // widens the window.
        panel->setSizePolicy(QSizePolicy::Ignored, panel->sizePolicy().verticalPolicy());
    }
    addWidget(panel, AWidth > 0 ? 0 : 1);
    FPanels.push_back(panel);
    return index;
}

QWidget* TQovStatusBar::Panel(int AIndex) const
{
    return AIndex >= 0 && AIndex < PanelCount() ? FPanels[static_cast<size_t>(AIndex)] : nullptr;
}

QString TQovStatusBar::PanelText(int AIndex) const
{
    QWidget* panel = Panel(AIndex);
    if (const auto* label = qobject_cast<QLabel*>(panel))
        return label->text();
    // A button holds its text with each "&" doubled; undoing that gives back what SetPanelText
    // received.
    if (const auto* button = qobject_cast<QToolButton*>(panel))
        return TextOfMenuItem(button->text());
    return {};
}

void TQovStatusBar::SetPanelText(int AIndex, const QString& AText)
{
    QWidget* panel = Panel(AIndex);
    if (auto* label = qobject_cast<QLabel*>(panel))
        label->setText(AText);
    else if (auto* button = qobject_cast<QToolButton*>(panel))
        button->setText(MenuItemText(AText));
}

void TQovStatusBar::SetPanelHint(int AIndex, const QString& AHint)
{
    if (QWidget* panel = Panel(AIndex))
        panel->setToolTip(AHint);
}

bool TQovStatusBar::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    const auto type = AEvent->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto panel = std::find(FPanels.cbegin(), FPanels.cend(), AWatched);
        if (panel != FPanels.cend()) {
            const int index = static_cast<int>(panel - FPanels.cbegin());
            // Qt sends a release, the double click and a second release, so a double click on a
            // label emits PanelClick, PanelDblClick and PanelClick.
            if (type == QEvent::MouseButtonRelease)
                Q_EMIT PanelClick(index);
            else
                Q_EMIT PanelDblClick(index);
        }
    }
    // The event goes on to the label, so links in an Html panel still open.
    return QStatusBar::eventFilter(AWatched, AEvent);
}

}  // namespace qov
