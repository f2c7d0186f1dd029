// The SMTP client's reply matching: whatever the server sent, a wait for a
// code ends at its bound, and only a reply that starts with the code passes
// without a message to the user.
#include "FuzzFolder.h"

#include "ealarm/SmtpClient.h"
#include "util/Dialogs.h"

#include <cstdlib>

namespace {

class CountingDialogs : public Dialogs
{
public:
    int shown = 0;
    MsgAnswer msgBox(const QString &, MsgIcon, MsgButtons, const QString &) override
    {
        ++shown;
        return MsgAnswer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApp();
    static CountingDialogs dialogs;
    static SmtpClient *client = [] {
        setDialogs(&dialogs);
        SmtpClient::setReplyWait(std::chrono::milliseconds(0));
        return new SmtpClient;
    }();
    const QString reply = fuzz::text(data, size);
    for (const QString &code : {QStringLiteral("220"), QStringLiteral("250"), QStringLiteral("354")}) {
        client->Response = reply;
        const int before = dialogs.shown;
        client->WaitFor(code);
        const bool passed = dialogs.shown == before;
        if (passed != reply.startsWith(code))
            std::abort();
    }
    return 0;
}
