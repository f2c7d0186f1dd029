#pragma once
// Stand-in for the stock files' CheckStockLimit until that lands: the same
// count and message. Replace every call with the real one and drop this file.
namespace Pending {
void CheckStockLimit();
}
