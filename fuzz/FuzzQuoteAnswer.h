#pragma once
// Shared by the targets of the JSON quote adapters: the first byte picks the
// HTTP status, the rest is the body. Whatever the adapter makes of it, a
// quote must be one line of exactly twelve fields that StockQuote reads.
#include "FuzzFolder.h"

#include "quotes/QuoteSources.h"
#include "quotes/StockQuote.h"

#include <cstdlib>

namespace fuzz {

template<class Adapter>
int quoteAnswer(const uint8_t *data, size_t size, Adapter adapter)
{
    ensureApp();
    if (size == 0)
        return 0;
    static const int statuses[] = {200, 200, 200, 401, 403, 404, 429, 500};
    const int status = statuses[data[0] % 8];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QuoteSources::Outcome o = adapter(status, body, QStringLiteral("SYM"));
    if (o.ok()) {
        StockQuote q;
        if (o.line.count(u',') != 11 || o.line.contains(u'\n') || !q.ParseAnswer(o.line))
            std::abort();
    } else if (!o.line.isEmpty()) {
        std::abort();
    }
    return 0;
}

} // namespace fuzz
