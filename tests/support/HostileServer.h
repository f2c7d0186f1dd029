#pragma once
// A loopback HTTP server that misbehaves on purpose: each accepted
// connection runs the test's script on its own thread, which may send
// without end (headers, a body) until the client goes or the server stops.
// Listens on a free port of 127.0.0.1; everything it received is kept.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QMutex>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// The name of the server's threads, as the system shows them.
inline constexpr char kServerThreadName[] = "hostile-server";

class HostileServer
{
public:
    class Peer
    {
    public:
        // False once the client has gone or the server is stopping.
        bool send(const QByteArray &bytes);
        // Sends bytes again and again until send() fails.
        void sendForever(const QByteArray &bytes);
        const QByteArray &request() const { return m_request; }

    private:
        friend class HostileServer;
        int m_fd = -1;
        const std::atomic<bool> *m_stop = nullptr;
        QByteArray m_request;
    };
    // Runs on the connection's thread once its request headers arrived.
    using Script = std::function<void(Peer &)>;

    explicit HostileServer(Script script);
    ~HostileServer();
    HostileServer(const HostileServer &) = delete;
    HostileServer &operator=(const HostileServer &) = delete;

    quint16 port() const { return m_port; }
    QByteArray url(const QByteArray &path = "/") const;
    // Every request received so far, one after the other.
    QByteArray received() const;
    int connections() const { return m_connections; }

    // Answers fixed bytes, then closes the connection.
    static Script fixed(const QByteArray &answer);

private:
    void acceptLoop();
    void serve(int fd);

    Script m_script;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable QMutex m_mutex;
    QByteArray m_received;
    std::thread m_acceptor;
    std::vector<std::thread> m_workers; // acceptor thread only, joined at the end
};

// Resident memory of this process in bytes, and the CPU time in ms each
// thread but the server's own has used ("name/tid").
qint64 residentBytes();
QMap<QString, qint64> cpuMillisecondsByThread();
