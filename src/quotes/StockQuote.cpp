#include "StockQuote.h"

#include "quotes/QuoteSources.h"
#include "util/Values.h"

#include <QLocale>

namespace {

QString chopLineEnds(QString s)
{
    while (s.endsWith(u'\n') || s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

} // namespace

void StockQuote::Symbol(const QString &symbol)
{
    m_symbol = symbol;
    FetchQuote();
}

void StockQuote::NotAsked(const QString &symbol, const QuoteSources::Outcome &why)
{
    m_symbol = symbol;
    m_outcome = why;
}

QString StockQuote::QuoteUrl(const QString &symbol)
{
    QuoteSources::Outcome refusal;
    return QuoteSources::request(QuoteSettings::load(), symbol, &refusal).url;
}

void StockQuote::FetchQuote()
{
    // Whatever the source, its answer arrives here as the classic line.
    m_outcome = QuoteSources::fetch(QuoteSettings::load(), m_symbol);
    if (m_outcome.ok() && !ParseAnswer(m_outcome.line))
        m_outcome.failure = QuoteSources::Failure::BadAnswer;
}

bool StockQuote::ParseAnswer(const QString &text)
{
    if (text.count(u',') < 11)
        return false;
    // A plain split: a comma inside a quoted field shifts the fields after it.
    QStringList f = text.split(u',');
    for (int i = 0; i < 11; ++i)
        f[i].remove(u'"');
    m_symbol = f[0];
    m_quote = f[1];
    m_lastTradeDate = f[2];
    m_lastTradeTime = f[3];
    m_change = f[4];
    m_percentageChange = f[5];
    m_opening = f[6];
    m_dayHigh = f[7];
    m_dayLow = f[8];
    m_bid = f[9];
    m_ask = f[10];
    bool numeric = false;
    const double volume = Values::toNumber(f[11], &numeric);
    if (numeric)
        m_volume = QLocale().toString(volume, 'f', 0);
    else // the answer's own line end is no part of the value
        m_volume = chopLineEnds(f[11].remove(u'"'));
    m_received = true;
    return true;
}
