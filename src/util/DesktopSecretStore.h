#pragma once
// The Secret Service of the desktop session (GNOME Keyring, KeePassXC, KWallet
// with its Secret Service bridge), reached through QtKeychain.
#include "util/SecretStore.h"

#include <chrono>

class DesktopSecretStore : public SecretStore
{
public:
    bool available() override;
    bool write(const QString &key, const QString &secret) override;
    bool read(const QString &key, QString *secret) override;
    bool remove(const QString &key) override;

    // How long a store's answer is waited for (20 s; a test shortens it).
    static void setJobWait(std::chrono::milliseconds wait);
};
