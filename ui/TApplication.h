#pragma once

#include <QApplication>

#include <functional>

// The program's application object. The core raises its errors (unreadable
// files, format errors, refused property values) as exceptions; every command
// of the window runs through RunCommand, which shows such an error in a
// standard error box with its own text, and the program goes on. An
// exception must never unwind through Qt's own frames, so notify catching one
// is only the last net for a handler that forgot to.
class TApplication : public QApplication {
public:
    TApplication(int& ArgumentCount, char** ArgumentValues);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Runs Command and shows the error it raises, if any.
    static void RunCommand(const std::function<void()>& Command);
    static void ShowError(const QString& Text);
    // Errors are shown in the interface's language: the window sets how
    // their texts are translated whenever the language changes.
    static void SetMessageTranslator(std::function<QString(const QString&)> Translator);

private:
    static std::function<QString(const QString&)> FMessageTranslator;
};

// A slot that runs a command of Object through RunCommand, for connect().
template <class TObject, class... TArguments>
auto Guarded(TObject* Object, void (TObject::*Command)(TArguments...)) {
    return [Object, Command](TArguments... Arguments) {
        TApplication::RunCommand([&] { (Object->*Command)(Arguments...); });
    };
}

// The same for a command written in place.
inline auto Guarded(std::function<void()> Command) {
    return [command = std::move(Command)] { TApplication::RunCommand(command); };
}
