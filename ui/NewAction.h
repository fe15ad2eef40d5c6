#pragma once

#include <QAction>

// A command of the window's menus, found by its object name in tests.
inline QAction* NewAction(const QString& Caption, const QString& Name, QObject* Owner) {
    auto* action = new QAction(Caption, Owner);
    action->setObjectName(Name);
    return action;
}
