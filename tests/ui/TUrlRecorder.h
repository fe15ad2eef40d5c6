#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's viewer or browser: registered as the handler
// of a URL scheme, it remembers what it was asked to open.
class TUrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& Url) { Opened.append(Url); }
};
