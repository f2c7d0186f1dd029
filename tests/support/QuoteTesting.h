#pragma once
// Helpers of the quote tests: a quote's twelve properties, the recorded
// service answers, a port where nobody listens, trusting the test authority.
#include <QString>
#include <QStringList>

class BlockingHttpClient;
class TestCa;
class StockQuote;

// Symbol, Quote, LastTradeDate ... Volume, in the order of the answer line.
QStringList quoteProperties(const StockQuote &q);
// What a new quote shows after the download for symbol failed.
QStringList untouchedQuote(const QString &symbol);
// tests/quotes/fixtures: recorded answers of the quote services.
QString quoteFixtures();
// A port on 127.0.0.1 where nobody listens.
quint16 closedPort();
// Makes client trust the test authority (besides the system's).
bool trustTestCa(BlockingHttpClient &client, const TestCa &ca);
