#pragma once
// The downloads of one refresh. A service that says no is believed: after
// a rate-limit answer (the source then rests, QuoteRest) or two downloads
// in a row that found no connection, the other stocks of this refresh are
// not asked; they keep the values of a failed download. Each stock's row
// can tell why it has no quote, and the status bar why the refresh stopped.
#include "quotes/QuoteSettings.h"
#include "quotes/QuoteSources.h"

class StockQuote;

class RefreshDownloads
{
public:
    RefreshDownloads();

    // Downloads the quote of symbol into quote, unless the refresh has
    // stopped asking.
    void fetch(StockQuote &quote, const QString &symbol);

    // Why quote brought nothing, in words the user can act on; empty when
    // it brought a quote.
    QString whyNot(const StockQuote &quote) const;

    // What the status bar says at the end: why the refresh stopped asking
    // ("Yahoo Finance asked Valquor to slow down; next quotes at 14:32",
    // "No connection to Yahoo Finance"); empty when it did not stop.
    QString stopText() const;

private:
    QuoteSettings m_settings;
    int m_unreachableInRow = 0;
    bool m_stopped = false;
    QuoteSources::Outcome m_stop;
};
