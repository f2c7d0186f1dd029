/*
 * Creates a test certificate authority and three server certificates by running the openssl tool
 * in the object's temporary folder. The constructor makes the authority first, because issue()
 * signs with its ca.pem and ca.key, then issues the good and wrong-name certificates and finally a
 * self-signed one. Any failed step stops the chain and leaves its reason in m_error.
 */
#include "TestCa.h"

#include <QFile>
#include <QProcess>

bool TestCa::openssl(const QStringList &arguments)
{
    QProcess p;
    // Running in the temporary folder lets every argument use bare file names such as "ca.key".
    p.setWorkingDirectory(m_dir.path());
    // Merged channels put openssl's complaints into the same buffer that the error text is read
    // from.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), arguments);
    // A timeout, a crash or a non-zero exit code all count as failure; the message holds the full
    // command line and everything openssl printed.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2").arg(arguments.join(u' '), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

// A key and a certificate signed by the authority, valid for the names given.
bool TestCa::issue(const QString &name, const QString &subjectAltName)
{
    const QString ext = name + QStringLiteral(".ext");
    QFile f(path(ext));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                           "extendedKeyUsage=serverAuth\nsubjectAltName=%1\n")
                .arg(subjectAltName)
                .toLatin1());
    f.close();
    // First a new key and a signing request with CN set to the name, then the authority signs it;
    // -CAcreateserial makes the serial file the first time. The && stops at the first failed step.
    return openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                    name + QStringLiteral(".csr"), QStringLiteral("-subj"), QStringLiteral("/CN=") + name})
        && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                     QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                     QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                     QStringLiteral("-extfile"), ext, QStringLiteral("-out"), name + QStringLiteral(".pem")});
}

TestCa::TestCa()
{
    // Without a folder nothing can be written, so m_valid stays false.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // Shared by the trusted server certificate and the self-signed one, so the two differ only in
    // who signed them.
    const QString serverNames = QStringLiteral("IP:127.0.0.1,DNS:localhost");
    // m_valid is true only if all four openssl runs succeed, in this order.
    m_valid =
        openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                 QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=Valquor Test Authority"), QStringLiteral("-addext"),
                 QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                 QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
        && issue(QStringLiteral("server"), serverNames)
        && issue(QStringLiteral("wrongname"), QStringLiteral("DNS:other.example"))
        && openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("untrusted.key"),
                    QStringLiteral("-out"), QStringLiteral("untrusted.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=") + serverNames});
}
