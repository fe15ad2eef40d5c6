#include "TSimulationKeys.h"

#include "TMatrixScrollArea.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsSpace(const QKeyEvent& Event) {
    return Event.key() == Qt::Key_Space && Event.modifiers() == Qt::NoModifier;
}

bool IsSimulationKey(const QKeyEvent& Event) {
    const Qt::KeyboardModifiers modifiers = Event.modifiers() & ~Qt::KeypadModifier;
    switch (Event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return modifiers == Qt::NoModifier;
    case Qt::Key_Delete:
        return modifiers == Qt::ControlModifier;
    default:
        return false;
    }
}

bool IsTextField(const QWidget* Widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(Widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const QAbstractSpinBox*>(Widget) ||
           qobject_cast<const QPlainTextEdit*>(Widget) || qobject_cast<const QTextEdit*>(Widget);
}

} // namespace

TSimulationKeys::TSimulationKeys(QWidget& Window, TMatrixScrollArea& View,
                                 std::function<void()> Move)
    : QObject(&Window), FWindow(Window), FView(View), FMove(std::move(Move)) {}

bool TSimulationKeys::KeepsKeys(const QWidget* Widget) const {
    for (const QWidget* widget = Widget; widget != nullptr && widget != &FWindow;
         widget = widget->parentWidget()) {
        if (IsTextField(widget))
            return true;
        for (const QWidget* owner : FKeyOwners)
            if (widget == owner)
                return true;
    }
    return false;
}

// A shortcut override accepted by the focus widget makes the key an ordinary
// key press for that widget instead of a shortcut. Space is always taken
// that way, as its move waits for the key's release.
bool TSimulationKeys::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
        type != QEvent::KeyRelease)
        return false;
    const auto* widget = qobject_cast<QWidget*>(Watched);
    if (widget == nullptr || widget->window() != &FWindow)
        return false;
    auto* key = static_cast<QKeyEvent*>(Event);
    if (!IsSimulationKey(*key))
        return false;
    // A key that the focus widget leaves goes on to its parents: it stays the
    // focus widget's key all the same.
    const QWidget* focus = QApplication::focusWidget();
    if (KeepsKeys(focus && focus->window() == &FWindow ? focus : widget)) {
        if (type != QEvent::ShortcutOverride)
            return false;
        key->accept();
        return true;
    }
    if (!IsSpace(*key))
        return false;
    if (type == QEvent::ShortcutOverride) {
        key->accept();
        return true;
    }
    if (key->isAutoRepeat())
        return true;
    if (type == QEvent::KeyPress) {
        FView.SetPanKeyHeld(true);
    } else {
        FView.SetPanKeyHeld(false);
        if (!FView.PannedWithKey())
            FMove();
    }
    return true;
}
