// The quote service's answer, parsed into a quote.
#include "FuzzFolder.h"

#include "quotes/StockQuote.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApp();
    StockQuote q;
    q.ParseAnswer(fuzz::text(data, size));
    StockQuote::QuoteUrl(fuzz::text(data, size));
    return 0;
}
