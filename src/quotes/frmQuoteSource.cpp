#include "frmQuoteSource.h"

#include "quotes/QuoteSources.h"
#include "quotes/clsStockQuote.h"
#include "ui/Forms.h"
#include "util/Dialogs.h"

namespace {

using Source = QuoteSettings::Source;

QString helpFor(Source source)
{
    switch (source) {
    case Source::Yahoo:
        return QStringLiteral("Yahoo Finance needs no key. It gives last trade, date and time, change, open, "
                              "day high and low and volume; no bid or ask.");
    case Source::Finnhub:
        return QStringLiteral("Finnhub needs a free key (https://finnhub.io/register), US listings only on the "
                              "free plan, 60 requests a minute. No volume, bid or ask.");
    case Source::TwelveData:
        return QStringLiteral("Twelve Data needs a free key (https://twelvedata.com/register), 8 requests a "
                              "minute and 800 a day on the free plan. No trade time, bid or ask.");
    case Source::Csv:
        break;
    }
    return QStringLiteral("A host that answers the classic CSV quote request (/d/quotes.csv), such as the demo "
                          "service or a private mirror. Without an address the QuoteHost of services.inf is used.");
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

} // namespace

frmQuoteSource::frmQuoteSource(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    connect(cboSource, &QComboBox::currentIndexChanged, this, [this] { cboSource_Click(); });
    connect(cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmQuoteSource::Form_Load()
{
    const QuoteSettings s = QuoteSettings::load();
    cboSource->setCurrentIndex(cboSource->findData(QuoteSettings::name(s.source)));
    txtKey->setText(s.key);
    txtAddress->setText(s.address);
    cboSource_Click();
    if (!s.unknownSource.isEmpty())
        lblResult->setText(QStringLiteral("services.inf names a source Valquor does not know (\"%1\"): "
                                          "choose one and save.").arg(s.unknownSource));
}

QuoteSettings frmQuoteSource::settingsShown() const
{
    QuoteSettings s;
    QuoteSettings::fromName(cboSource->currentData().toString(), &s.source);
    s.key = txtKey->text().trimmed();
    s.address = txtAddress->text().trimmed();
    return s;
}

void frmQuoteSource::cboSource_Click()
{
    const QuoteSettings s = settingsShown();
    txtKey->setEnabled(QuoteSettings::needsKey(s.source));
    lblHelp->setText(helpFor(s.source));
    QuoteSettings publicOne = s;
    publicOne.address.clear();
    txtAddress->setPlaceholderText(publicOne.baseUrl());
    // A result shown belongs to the source it came from.
    lblResult->clear();
    showFields({});
}

void frmQuoteSource::showFields(const QStringList &values)
{
    for (int i = 0; i < lvwFields->topLevelItemCount(); ++i)
        lvwFields->topLevelItem(i)->setText(1, values.value(i));
}

void frmQuoteSource::cmdTest_Click()
{
    const QuoteSettings s = settingsShown();
    const QString symbol = txtSymbol->text();
    showFields({});
    lblResult->setText(QStringLiteral("Asking %1 for %2...").arg(QuoteSources::displayName(s.source), symbol.trimmed()));
    lblResult->repaint();
    const QuoteSources::Outcome o = QuoteSources::fetch(s, symbol);
    clsStockQuote q;
    if (!o.ok() || !q.ParseAnswer(o.line)) {
        lblResult->setText(QuoteSources::explain(o.ok() ? QuoteSources::Outcome{QuoteSources::Failure::BadAnswer}
                                                        : o,
                                                 s, symbol));
        return;
    }
    // Exactly the texts a row of the spreadsheet would show.
    showFields({q.Symbol(), q.Quote(), q.LastTradeDate(), q.LastTradeTime(), q.Change(), q.PercentageChange(),
                q.Opening(), q.DayHigh(), q.DayLow(), q.Bid(), q.Ask(), q.Volume()});
    lblResult->setText(QStringLiteral("Quote received from %1.").arg(QuoteSources::displayName(s.source)));
}

void frmQuoteSource::cmdSave_Click()
{
    const QuoteSettings s = settingsShown();
    if (holdsLineBreak(txtKey->text()) || holdsLineBreak(txtAddress->text())) {
        MsgBox(QStringLiteral("The key and the address must each be one line."), MsgIcon::Critical);
        return;
    }
    if (!s.address.isEmpty() && !QuoteSettings::isBaseAddress(s.address)) {
        MsgBox(QStringLiteral("The address must be a base address such as https://quotes.example.com or "
                              "http://127.0.0.1:8080, or empty for the source's own."),
               MsgIcon::Critical);
        return;
    }
    if (QuoteSettings::needsKey(s.source) && s.key.isEmpty()) {
        MsgBox(QStringLiteral("%1 needs a key: enter it before saving.").arg(QuoteSources::displayName(s.source)),
               MsgIcon::Exclamation);
        return;
    }
    if (!s.save()) {
        MsgBox(QStringLiteral("services.inf could not be written; the quote source stays as it was."),
               MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Quote source saved: the next refresh asks %1.").arg(QuoteSources::displayName(s.source)),
           MsgIcon::Information);
}

void frmQuoteSource::cmdClose_Click()
{
    Forms::unload(this);
}
