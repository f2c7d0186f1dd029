#pragma once
// A certificate authority made at test time with the openssl tool, and the
// server certificates the TLS tests need. Everything lives in a temporary
// folder owned by the object.
#include <QString>
#include <QTemporaryDir>

class TestCa
{
public:
    TestCa();
    TestCa(const TestCa &) = delete;
    TestCa &operator=(const TestCa &) = delete;

    // False when the openssl tool failed (the reason is in error()).
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    // The authority's certificate (PEM): trust this one in the client.
    QString caFile() const { return path(QStringLiteral("ca.pem")); }
    // Signed by the authority for 127.0.0.1 and localhost.
    QString certFile() const { return path(QStringLiteral("server.pem")); }
    QString keyFile() const { return path(QStringLiteral("server.key")); }
    // Signed by the authority for another name only ("other.example").
    QString wrongNameCertFile() const { return path(QStringLiteral("wrongname.pem")); }
    QString wrongNameKeyFile() const { return path(QStringLiteral("wrongname.key")); }
    // Self-signed for 127.0.0.1 and localhost: no trusted authority signed it.
    QString untrustedCertFile() const { return path(QStringLiteral("untrusted.pem")); }
    QString untrustedKeyFile() const { return path(QStringLiteral("untrusted.key")); }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool openssl(const QStringList &arguments);
    bool issue(const QString &name, const QString &subjectAltName);
    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
};
