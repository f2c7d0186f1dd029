#pragma once
// Holds back the deletion of a window while one of its handlers is still on
// the stack. The e-alarm windows wait for SMTP replies with events pumped,
// and the socket error path unloads them from inside such a wait; the window
// must then outlive the handler and go when it returns.
#include <QEvent>
#include <QObject>

class KeepAlive
{
public:
    explicit KeepAlive(QObject *owner) : m_owner(owner) {}

    // Marks a handler as running for its lifetime.
    class Scope
    {
    public:
        explicit Scope(KeepAlive &k) : m_k(k) { ++m_k.m_depth; }
        ~Scope()
        {
            if (--m_k.m_depth == 0 && m_k.m_pending) {
                m_k.m_pending = false;
                m_k.m_owner->deleteLater();
            }
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        KeepAlive &m_k;
    };

    // Call first in the owner's event(): true when the deletion is held back.
    bool holdsBack(QEvent *event)
    {
        if (event->type() != QEvent::DeferredDelete || m_depth == 0)
            return false;
        m_pending = true;
        return true;
    }

    bool busy() const { return m_depth > 0; }

private:
    QObject *m_owner;
    int m_depth = 0;
    bool m_pending = false;
};
