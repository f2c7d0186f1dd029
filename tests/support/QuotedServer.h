#pragma once
// Runs valquor-quoted on a free port of 127.0.0.1 for one test and points the
// test's application folder at it (services.inf). Stopped by its PID when
// the object goes.
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class QuotedServer
{
public:
    // prices: the answer lines (one per symbol); switches: further
    // command-line switches, e.g. {"--latency", "50"}. appFolder: where to
    // write services.inf (empty: write none).
    QuotedServer(const QString &appFolder, const QByteArray &prices = QByteArray(),
                 const QStringList &switches = QStringList());
    ~QuotedServer();
    QuotedServer(const QuotedServer &) = delete;
    QuotedServer &operator=(const QuotedServer &) = delete;

    bool isRunning() const { return m_port > 0; }
    QString host() const; // "127.0.0.1:PORT"
    quint16 port() const { return m_port; }
    // A file for switches such as --raw, written in the server's own folder.
    static QString writeTemp(QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

    // Request lines received so far ("GET /d/quotes.csv?s=... HTTP/1.1").
    QStringList requests();
    // Connections accepted so far.
    int connections();
    // Header lines of every request so far, names in lower case
    // ("x-finnhub-token: KEY").
    QStringList requestHeaders();
    // The symbols the provider paths were asked for, decoded, in order.
    QStringList symbols();

private:
    void drain();
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QStringList m_requests;
    QStringList m_headers;
    QStringList m_symbols;
    int m_connections = 0;
};
