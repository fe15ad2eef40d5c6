#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable while it lives (an empty value unsets it),
// and puts the old value back.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* Name, const QByteArray& Value)
        : FName(Name), FHad(qEnvironmentVariableIsSet(Name)), FOld(qgetenv(Name)) {
        if (Value.isEmpty())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    }
    ~TEnvironmentValue() {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TEnvironmentValue(const TEnvironmentValue&) = delete;
    TEnvironmentValue& operator=(const TEnvironmentValue&) = delete;

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};
