// The quote service's answer, parsed into a quote.
#include "FuzzFolder.h"

#include "quotes/clsStockQuote.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApp();
    clsStockQuote q;
    q.ParseAnswer(fuzz::text(data, size));
    clsStockQuote::QuoteUrl(fuzz::text(data, size));
    return 0;
}
