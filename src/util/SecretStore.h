#pragma once
// The desktop's secret store (the Secret Service over D-Bus): where a mail
// password is kept when one runs. Without a desktop there is none and the
// caller keeps the secret itself.
#include <QString>

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Whether a secret store answers now.
    virtual bool available() = 0;
    // Each answers false when the store refused or did not answer.
    virtual bool write(const QString &key, const QString &secret) = 0;
    // False also when the store holds nothing under key.
    virtual bool read(const QString &key, QString *secret) = 0;
    virtual bool remove(const QString &key) = 0;
};

SecretStore &secretStore();
void setSecretStore(SecretStore *impl);
