#include "UserLocale.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
// The first of the locale variables that is set and not empty, as POSIX
// orders them for messages.
QByteArray MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}
} // namespace

QString AutomaticLanguageFile() {
    const QByteArray locale = MessagesLocale();
    if (locale.startsWith("ru"))
        return QStringLiteral("Russian.lng");
    if (locale.startsWith("de"))
        return QStringLiteral("Deutsch.lng");
    return {};
}

QString LanguageCodeOfFile(const QString& FileName) {
    if (FileName.compare(QStringLiteral("Russian.lng"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ru");
    if (FileName.compare(QStringLiteral("Deutsch.lng"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("de");
    return {};
}
