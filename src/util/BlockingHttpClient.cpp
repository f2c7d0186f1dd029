#include "BlockingHttpClient.h"

// Placeholder until the blocking client lands: answers nothing.
QString BlockingHttpClient::get(const QString &) { return {}; }
QString BlockingHttpClient::probeHeaders(const QString &) { return {}; }
