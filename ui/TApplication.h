#pragma once

#include <QApplication>

// The program's application object. Command handlers let their errors
// (unreadable files, format errors, refused property values) propagate; they
// all arrive here, the one place where errors are caught, and are shown in a
// standard error box with their own text. The program then goes on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

private:
    static void ShowError(const QString& Text);
};
