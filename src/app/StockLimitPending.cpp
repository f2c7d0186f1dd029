#include "StockLimitPending.h"

#include "portfolio/StockFile.h"

namespace Pending {

// The stock files' own limit check is in place; callers still naming this
// one get it. Drop this file once none is left.
void CheckStockLimit()
{
    ::CheckStockLimit();
}

} // namespace Pending
