#pragma once
// One downloaded quote. Setting Symbol downloads and parses the quote at
// once (blocking); every value stays text as the service sent it, quotes
// removed, except the volume, which is shown with thousands separators.
// The source's adapter (QuoteSources) hands every answer over in the form
// of the classic CSV line, so this class reads every source the same way.
#include "quotes/QuoteSources.h"

#include <QString>

class StockQuote
{
public:
    QString Symbol() const { return m_symbol; }
    // Stores the symbol and fetches its quote before returning. A failed
    // fetch changes nothing but the stored symbol.
    void Symbol(const QString &symbol);

    QString Quote() const { return m_quote; }
    QString LastTradeDate() const { return m_lastTradeDate; }
    QString LastTradeTime() const { return m_lastTradeTime; }
    QString Change() const { return m_change; }
    QString PercentageChange() const { return m_percentageChange; }
    QString Opening() const { return m_opening; }
    QString DayHigh() const { return m_dayHigh; }
    QString DayLow() const { return m_dayLow; }
    QString Bid() const { return m_bid; }
    QString Ask() const { return m_ask; }
    QString Volume() const { return m_volume; }
    // Whether an answer came and was read; until then every value above is
    // the initial one, which is no price.
    bool Received() const { return m_received; }
    // How the last fetch went: why no quote came, when none did.
    const QuoteSources::Outcome &Outcome() const { return m_outcome; }
    // Takes symbol without asking the service, which already said why
    // (the refresh stopped asking): the values stay the initial ones.
    void NotAsked(const QString &symbol, const QuoteSources::Outcome &why);

    // The request URL for a symbol at the source chosen in services.inf;
    // empty when nothing can be sent (a blank symbol or one holding control
    // characters such as CR or LF, no key where the source needs one).
    static QString QuoteUrl(const QString &symbol);

    // Fills the properties from one answer; false (nothing changed) when it
    // has fewer than twelve fields.
    bool ParseAnswer(const QString &text);

private:
    void FetchQuote();

    QString m_symbol;
    QString m_quote = QStringLiteral("0.00");
    QString m_lastTradeDate = QStringLiteral("N/A");
    QString m_lastTradeTime = QStringLiteral("N/A");
    QString m_change = QStringLiteral("N/A");
    QString m_percentageChange = QStringLiteral("N/A");
    QString m_opening = QStringLiteral("N/A");
    QString m_dayHigh = QStringLiteral("N/A");
    QString m_dayLow = QStringLiteral("N/A");
    QString m_bid = QStringLiteral("N/A");
    QString m_ask = QStringLiteral("N/A");
    QString m_volume = QStringLiteral("N/A");
    bool m_received = false;
    QuoteSources::Outcome m_outcome;
};
