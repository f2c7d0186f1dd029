#pragma once
// Which service the quotes come from: section [quotes] of services.inf in
// the application folder (Source, Key, Address, CaFile). Without a Source, a
// [hosts] QuoteHost means the classic CSV host (every older services.inf
// and the demo keep working); no services.inf at all means Yahoo.
#include <QString>

struct QuoteSettings
{
    enum class Source { Yahoo, Finnhub, TwelveData, Csv };

    Source source = Source::Yahoo;
    QString key;
    // Base address "http[s]://host[:port]" that replaces the source's
    // public one (a private mirror, a test server); empty for the public one.
    QString address;
    // A PEM file of authorities to trust beside the system's (a private
    // mirror behind its own authority); empty for none. Kept by hand in
    // services.inf; the Quote Source window leaves it as it is.
    QString caFile;
    // The Source value of the file when it names no known source (it is
    // then reported, never guessed).
    QString unknownSource;

    static QuoteSettings load();
    // Why the key or address cannot be used as typed (a line break would
    // smuggle headers into the request); empty when they can. Test and
    // Save ask the same.
    static QString problem(const QString &key, const QString &address);

    // Writes [quotes] in one atomic step, owner-only (it holds a key),
    // keeping every other section. False when the file cannot be written.
    bool save() const;

    static QString name(Source source);      // "yahoo", "finnhub", ...
    static bool fromName(const QString &name, Source *source);
    static bool needsKey(Source source);
    // Quotes a minute the source's free plan answers; 0 when it publishes
    // no limit.
    static int quotesPerMinute(Source source);

    // The address requests go to, without a trailing "/": the address when
    // one is set, otherwise the source's public one (for csv: the QuoteHost
    // over plain HTTP). Empty when the address set is not a base address.
    QString baseUrl() const;
    // Whether text is "http://host[:port]" or "https://host[:port]"
    // (a trailing "/" allowed, nothing else after the host).
    static bool isBaseAddress(const QString &text);
};
