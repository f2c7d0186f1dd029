/*
 * Holds helpers shared by the quote tests, built on StockQuote, BlockingHttpClient and the test
 * authority's certificate file.
 */
#include "QuoteTesting.h"

#include "TestCa.h"

#include "quotes/StockQuote.h"
#include "util/BlockingHttpClient.h"

#include <QFile>
#include <QSslCertificate>
#include <QTcpServer>

QStringList quoteProperties(const StockQuote &q)
{
    return {q.Symbol(), q.Quote(), q.LastTradeDate(), q.LastTradeTime(), q.Change(),
            q.PercentageChange(), q.Opening(), q.DayHigh(), q.DayLow(), q.Bid(), q.Ask(), q.Volume()};
}

QStringList untouchedQuote(const QString &symbol)
{
    // The symbol and 0.00 followed by ten N/A entries, twelve in all to match quoteProperties().
    QStringList p{symbol, QStringLiteral("0.00")};
    for (int i = 0; i < 10; ++i)
        p << QStringLiteral("N/A");
    return p;
}

QString quoteFixtures()
{
    return QStringLiteral(VALQUOR_SOURCE_DIR "/tests/quotes/fixtures");
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The probe takes a free port and releases it when it goes out of scope, so the answered port
    // has nobody listening.
    return probe.serverPort();
}

bool trustTestCa(BlockingHttpClient &client, const TestCa &ca)
{
    QFile f(ca.caFile());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(f.readAll());
    client.addCaCertificates(certificates);
    return !certificates.isEmpty();
}
