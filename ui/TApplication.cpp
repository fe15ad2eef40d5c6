#include "TApplication.h"

#include <QMessageBox>

#include <exception>

TApplication::TApplication(int& ArgumentCount, char** ArgumentValues)
    : QApplication(ArgumentCount, ArgumentValues) {
    setApplicationName(QStringLiteral("Ostrevan: Tesserine - Evolution"));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    bool handled = false;
    RunCommand([&] { handled = QApplication::notify(Receiver, Event); });
    return handled;
}

void TApplication::RunCommand(const std::function<void()>& Command) {
    try {
        Command();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
}

std::function<QString(const QString&)> TApplication::FMessageTranslator;

void TApplication::SetMessageTranslator(std::function<QString(const QString&)> Translator) {
    FMessageTranslator = std::move(Translator);
}

void TApplication::ShowError(const QString& Text) {
    const QString shown = FMessageTranslator ? FMessageTranslator(Text) : Text;
    QMessageBox box(QMessageBox::Critical, applicationName(), shown, QMessageBox::Ok,
                    activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
