/*
 * Reads and writes the quote service settings in the "quotes" section of services.inf through
 * IniFile, and answers fixed facts per source from the kKnown table. When no Source is written,
 * load picks Csv if the file has a hosts QuoteHost value, else Yahoo. A name not in the table is
 * kept in unknownSource, and s.source is left as the new settings hold it. baseUrl turns the
 * settings into the address quotes are asked from.
 */
#include "QuoteSettings.h"

#include "util/AppFolder.h"
#include "util/IniFile.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("quotes");

QString servicesFile()
{
    return AppFolder::file(QStringLiteral("services.inf"));
}

QString read(const QString &section, const QString &key)
{
    return IniFile::readString(servicesFile(), section, key).trimmed();
}

struct Known
{
    QuoteSettings::Source source;
    const char *name;
    const char *publicBase;
};

constexpr Known kKnown[] = {
    {QuoteSettings::Source::Yahoo, "yahoo", "https://query1.finance.yahoo.com"},
    {QuoteSettings::Source::Finnhub, "finnhub", "https://finnhub.io"},
    {QuoteSettings::Source::TwelveData, "twelvedata", "https://api.twelvedata.com"},
    {QuoteSettings::Source::Csv, "csv", nullptr},
};

const Known &known(QuoteSettings::Source source)
{
    for (const Known &k : kKnown)
        if (k.source == source)
            return k;
    // A source missing from the table falls back to the first entry, Yahoo.
    return kKnown[0];
}

} // namespace

QuoteSettings QuoteSettings::load()
{
    QuoteSettings s;
    const QString source = read(kSection, QStringLiteral("Source"));
    if (source.isEmpty()) {
        const bool hasFile = QFileInfo::exists(servicesFile());
        s.source = hasFile && !read(QStringLiteral("hosts"), QStringLiteral("QuoteHost")).isEmpty()
                       ? Source::Csv
                       : Source::Yahoo;
    } else if (!fromName(source, &s.source)) {
        s.unknownSource = source;
    }
    s.key = read(kSection, QStringLiteral("Key"));
    s.address = read(kSection, QStringLiteral("Address"));
    s.caFile = read(kSection, QStringLiteral("CaFile"));
    return s;
}

bool QuoteSettings::save() const
{
    // The file is written with owner-only read and write permissions.
    return IniFile::writeStrings(servicesFile(), kSection,
                                 {{QStringLiteral("Source"), name(source)},
                                  {QStringLiteral("Key"), key},
                                  {QStringLiteral("Address"), address}},
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString QuoteSettings::problem(const QString &key, const QString &address)
{
    const auto oneLine = [](const QString &text) {
        // Any control character, such as a line break or tab, rejects the text. Empty strings
        // pass.
        return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    };
    if (!oneLine(key) || !oneLine(address))
        return QStringLiteral("The key and the address must each be one line.");
    return {};
}

QString QuoteSettings::name(Source source)
{
    return QString::fromLatin1(known(source).name);
}

bool QuoteSettings::fromName(const QString &name, Source *source)
{
    for (const Known &k : kKnown) {
        // The match ignores case, so "YAHOO" and "yahoo" both give Source::Yahoo.
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            *source = k.source;
            return true;
        }
    }
    return false;
}

bool QuoteSettings::needsKey(Source source)
{
    return source == Source::Finnhub || source == Source::TwelveData;
}

int QuoteSettings::quotesPerMinute(Source source)
{
    switch (source) {
    case Source::Finnhub: return 60;
    case Source::TwelveData: return 8;
    case Source::Yahoo:
    case Source::Csv: break;
    }
    // Yahoo and Csv get 0.
    return 0;
}

bool QuoteSettings::isBaseAddress(const QString &text)
{
    // Only http or https with a host passes, with at most "/" as path. Any longer path, query,
    // fragment, user info or space fails.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty()
           && url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == u"/")
           && !url.hasQuery() && !url.hasFragment() && !text.contains(u' ');
}

QString QuoteSettings::baseUrl() const
{
    if (!address.isEmpty()) {
        // A written but unusable address gives an empty base rather than the public one. Otherwise
        // trailing slashes are chopped, so a base ending in "/" comes back without it.
        if (!isBaseAddress(address))
            return {};
        QString base = address;
        while (base.endsWith(u'/'))
            base.chop(1);
        return base;
    }
    // Csv with no address uses plain http to AppFolder::quoteHost().
    if (source == Source::Csv)
        return QStringLiteral("http://") + AppFolder::quoteHost();
    return QString::fromLatin1(known(source).publicBase);
}
