/*
 * Runs the downloads of one refresh and decides when to stop asking. A rate limit stops at once; a
 * NoConnection stops on the second in a row. Failures that sent nothing leave that count alone,
 * and any other outcome resets it. The outcome that stopped the refresh is kept in m_stop for the
 * stocks not asked and for stopText.
 */
#include "RefreshDownloads.h"

#include "quotes/QuoteRest.h"
#include "quotes/StockQuote.h"

using QuoteSources::Failure;

RefreshDownloads::RefreshDownloads()
    : m_settings(QuoteSettings::load())
{
}

void RefreshDownloads::fetch(StockQuote &quote, const QString &symbol)
{
    if (m_stopped) {
        // Every stock after the stop gets the stopping outcome instead of a download.
        quote.NotAsked(symbol, m_stop);
        return;
    }
    quote.Symbol(symbol);
    const QuoteSources::Outcome &o = quote.Outcome();
    switch (o.failure) {
    case Failure::RateLimit:
        m_stopped = true;
        break;
    case Failure::NoConnection:
        // NoConnection, NoConnection stops; NoConnection, UnknownSymbol, NoConnection does not,
        // since the answered failure reset the count.
        m_stopped = ++m_unreachableInRow >= 2;
        break;
    case Failure::BadSymbol: // nothing was sent
    case Failure::BadSettings:
    case Failure::NoKey:
        break;
    default:
        m_unreachableInRow = 0;
        break;
    }
    if (m_stopped)
        m_stop = o;
}

QString RefreshDownloads::whyNot(const StockQuote &quote) const
{
    if (quote.Received())
        return {};
    return QuoteSources::explain(quote.Outcome(), m_settings, quote.Symbol());
}

QString RefreshDownloads::stopText() const
{
    if (!m_stopped)
        return {};
    const QString service = QuoteSources::displayName(m_settings.source);
    if (m_stop.failure == Failure::RateLimit) {
        const QString rest = QuoteRest::text(m_settings.source, service);
        return rest.isEmpty() ? QStringLiteral("%1 asked Valquor to slow down").arg(service) : rest;
    }
    return QStringLiteral("No connection to %1").arg(service);
}
