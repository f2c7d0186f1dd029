// Yahoo's chart answer, read by its adapter into the twelve-field quote line.
#include "FuzzQuoteAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzz::quoteAnswer(data, size, QuoteSources::fromYahoo);
}
