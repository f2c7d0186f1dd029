/*
 * Keeps one slot per platform seam. Each slot holds a pointer set by its setter, or serves a
 * default that needs no desktop. The defaults answer No or cancel, open nothing, fetch nothing and
 * store no secret. The clock default reads the system time, and the program-end default leaves the
 * process at once. The setters do not take ownership, and a null pointer brings the default back.
 */
#include "Clock.h"
#include "Dialogs.h"
#include "HttpClient.h"
#include "ProgramEnd.h"
#include "SecretStore.h"
#include "Shell.h"

#include <cstdlib>

namespace {

// Defaults that are safe without a desktop: no dialogs are shown (every
// question is answered "No"/cancelled), nothing is opened.
class QuietDialogs : public Dialogs
{
public:
    // A YesNo question answers No, so any step that needs consent is skipped; Ok boxes answer Ok.
    MsgAnswer msgBox(const QString &, MsgIcon, MsgButtons buttons, const QString &) override
    {
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
};

class NoShell : public Shell
{
public:
    bool open(const QString &) override { return false; }
    bool moveToTrash(const QString &) override { return false; }
};

class ExitProgramEnd : public ProgramEnd
{
public:
    void end() override
    {
        // _Exit runs neither atexit handlers nor static destructors, so C streams are flushed by
        // hand first. The exit status is 0.
        std::fflush(nullptr);
        std::_Exit(0);
    }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class NoHttp : public HttpClient
{
public:
    QString get(const QString &) override { return {}; }
    QString probeHeaders(const QString &) override { return {}; }
};

class NoSecretStore : public SecretStore
{
public:
    bool available() override { return false; }
    bool write(const QString &, const QString &) override { return false; }
    bool read(const QString &, QString *) override { return false; }
    bool remove(const QString &) override { return false; }
};

template<class Iface, class Default>
struct Slot
{
    Iface *current = nullptr;
    Iface &get()
    {
        // One fallback per Slot type, built on the first call that finds no implementation set.
        static Default fallback;
        return current ? *current : fallback;
    }
};

Slot<Dialogs, QuietDialogs> g_dialogs;
Slot<Shell, NoShell> g_shell;
Slot<ProgramEnd, ExitProgramEnd> g_end;
Slot<Clock, SystemClock> g_clock;
Slot<HttpClient, NoHttp> g_http;
Slot<SecretStore, NoSecretStore> g_secrets;

} // namespace

// The headers and caFile are dropped; only get() is asked. E.g. get answering "abc" gives status
// 200 and body "abc". An empty answer keeps the default NoConnection failure with status 0.
HttpAnswer HttpClient::request(const QString &url, const HttpHeaders &, const QString &)
{
    HttpAnswer a;
    a.body = get(url).toUtf8();
    if (a.body.isEmpty()) {
        a.errorText = QStringLiteral("no answer");
        return a;
    }
    a.failure = HttpAnswer::Failure::None;
    a.status = 200;
    return a;
}

Dialogs &dialogs() { return g_dialogs.get(); }
// Only the pointer is stored; the caller keeps the object alive as long as it is installed.
void setDialogs(Dialogs *impl) { g_dialogs.current = impl; }
Shell &shell() { return g_shell.get(); }
void setShell(Shell *impl) { g_shell.current = impl; }
ProgramEnd &programEnd() { return g_end.get(); }
void setProgramEnd(ProgramEnd *impl) { g_end.current = impl; }
Clock &appClock() { return g_clock.get(); }
void setAppClock(Clock *impl) { g_clock.current = impl; }
HttpClient &httpClient() { return g_http.get(); }
void setHttpClient(HttpClient *impl) { g_http.current = impl; }
SecretStore &secretStore() { return g_secrets.get(); }
void setSecretStore(SecretStore *impl) { g_secrets.current = impl; }
