#include "TApplication.h"

#include <QMessageBox>

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Ostrevan: Tesserine - Evolution"));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& Error) {
        ShowError(QString::fromUtf8(Error.what()));
    }
    return false;
}

void TApplication::ShowError(const QString& Text) {
    QMessageBox Box(QMessageBox::Critical, applicationName(), Text, QMessageBox::Ok,
                    activeWindow());
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}
