#pragma once

#include <QAction>
#include <QToolBar>

#include <functional>

namespace qov {

// Adds an action with its component name and hint to a tool bar; a trigger
// runs ASlot for as long as AContext lives.
inline QAction* AddToolAction(QToolBar& ABar, QObject* AContext, const char* AName, const QString& ACaption,
                              const QString& AHint, const std::function<void()>& ASlot)
{
    QAction* action = ABar.addAction(ACaption);
    action->setObjectName(QLatin1StringView(AName));
    action->setToolTip(AHint);
    QObject::connect(action, &QAction::triggered, AContext, ASlot);
    return action;
}

}  // namespace qov
