#include "UserLocale.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
// The first of the locale variables that is set and not empty, as POSIX
// orders them for messages.
QByteArray MessagesLocale() {
    for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray Value = qgetenv(Name);
        if (!Value.isEmpty())
            return Value;
    }
    return {};
}
} // namespace

QString AutomaticLanguageFile() {
    const QByteArray Locale = MessagesLocale();
    if (Locale.startsWith("ru"))
        return QStringLiteral("Russian.lng");
    if (Locale.startsWith("de"))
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
