/*
 * A settings window for choosing where quotes come from. Every handler starts from settingsShown,
 * which reads the controls into a fresh QuoteSettings, so the window keeps no settings state of
 * its own. Changing the source updates the key box, the help text and the address placeholder, and
 * clears any earlier result. Test downloads one symbol under the RefreshGuard it shares with the
 * refresh, so the two never overlap, then fills the field list. Save checks the settings, writes
 * them, and warns when the stock count outruns the source's per-minute quota.
 */
#include "frmQuoteSource.h"

#include "quotes/QuoteSources.h"
#include "quotes/RefreshGuard.h"
#include "quotes/clsStockQuote.h"
#include "ui/Forms.h"
#include "ui/WindowHelpers.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"

#include <QShortcut>
#include <QWindow>

namespace {

using Source = QuoteSettings::Source;

// Csv breaks out of the switch and falls through to the text after it.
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

// A refresh asks for at most 50 stocks, one request each: a source whose
// free plan answers fewer a minute turns the rest away every time.
QString quotaWarning(Source source)
{
    // A per-minute value of 0 means no limit is known, so no warning is given.
    const int perMinute = QuoteSettings::quotesPerMinute(source);
    // Only the first 50 files count, as a refresh asks for no more. With 70 files and a limit of
    // 60, stocks is 50, which is within the limit, so there is no warning. With a limit of 8, the
    // warning says the first 8 quotes arrive and the other 42 show N/A.
    const int stocks = qMin(50, int(GetFolderFiles(AppFolder::stocksFolder()).size()));
    if (perMinute == 0 || stocks <= perMinute)
        return {};
    const QString service = QuoteSources::displayName(source);
    // %3 appears twice; one arg call fills both, because arg replaces every occurrence of the
    // lowest-numbered marker.
    return QStringLiteral("You have %1 stocks, and the free plan of %2 answers %3 quotes a minute: each refresh "
                          "gets the first %3 quotes, then %2 asks Valquor to slow down and the other %4 show "
                          "\"N/A\".")
        .arg(stocks)
        .arg(service)
        .arg(perMinute)
        .arg(stocks - perMinute);
}

} // namespace

frmQuoteSource::frmQuoteSource(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    // This also fires when Form_Load sets the index, which only happens when the index actually
    // changes.
    connect(cboSource, &QComboBox::currentIndexChanged, this, [this] { cboSource_Click(); });
    connect(cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Return in a box tests what it shows; on a button, presses it. Escape closes.
    for (QLineEdit *box : {txtKey, txtAddress, txtSymbol})
        connect(box, &QLineEdit::returnPressed, cmdTest, &QPushButton::click);
    for (QPushButton *b : {cmdTest, cmdSave, cmdClose})
        pressOnReturn(b);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cmdClose, &QPushButton::click);
}

void frmQuoteSource::Form_Load()
{
    const QuoteSettings s = QuoteSettings::load();
    cboSource->setCurrentIndex(cboSource->findData(QuoteSettings::name(s.source)));
    txtKey->setText(s.key);
    txtAddress->setText(s.address);
    // Called directly because setCurrentIndex emits nothing when the stored source is already the
    // current index, which would leave the help text and key state stale.
    cboSource_Click();
    if (!s.unknownSource.isEmpty())
        lblResult->setText(QStringLiteral("services.inf names a source Valquor does not know (\"%1\"): "
                                          "choose one and save.").arg(s.unknownSource));
}

QuoteSettings frmQuoteSource::settingsShown() const
{
    QuoteSettings s;
    // The field list is blanked by showFields({}) below.
    QuoteSettings::fromName(cboSource->currentData().toString(), &s.source);
    s.key = txtKey->text().trimmed();
    s.address = txtAddress->text().trimmed();
    // The CA file has no control in this window. It is copied from the stored settings so that
    // saving what is shown keeps it.
    s.caFile = QuoteSettings::load().caFile;
    return s;
}

void frmQuoteSource::cboSource_Click()
{
    const QuoteSettings s = settingsShown();
    txtKey->setEnabled(QuoteSettings::needsKey(s.source));
    lblHelp->setText(helpFor(s.source));
    QuoteSettings publicOne = s;
    // The typed address is dropped so that baseUrl yields the source's own address, which the
    // empty box shows as its hint.
    publicOne.address.clear();
    txtAddress->setPlaceholderText(publicOne.baseUrl());
    // A result shown belongs to the source it came from.
    lblResult->clear();
    showFields({});
}

void frmQuoteSource::showFields(const QStringList &values)
{
    // values.value(i) gives an empty string past the end of the list, so an empty list blanks
    // every Value cell while leaving the Field names.
    for (int i = 0; i < lvwFields->topLevelItemCount(); ++i)
        lvwFields->topLevelItem(i)->setText(1, values.value(i));
}

void frmQuoteSource::cmdTest_Click()
{
    // Test's download keeps the timers going: the alarm's check must not
    // run a refresh inside it, and a refresh's own waits never run a Test.
    if (RefreshGuard::running()) {
        lblResult->setText(QStringLiteral("Quotes are being downloaded: test again when that has ended."));
        return;
    }
    // The scope holds the guard until the method returns, on every path.
    RefreshGuard::Scope downloading;
    const QuoteSettings s = settingsShown();
    const QString symbol = txtSymbol->text();
    showFields({});
    // The typed key and address are checked before any request is made; a problem ends the test
    // with no download.
    if (const QString problem = QuoteSettings::problem(txtKey->text(), txtAddress->text()); !problem.isEmpty()) {
        lblResult->setText(problem);
        return;
    }
    const QString warning = quotaWarning(s.source);
    const auto show = [&](const QString &result) {
        lblResult->setText(warning.isEmpty() ? result : result + u'\n' + warning);
    };
    lblResult->setText(QStringLiteral("Asking %1 for %2...").arg(QuoteSources::displayName(s.source), symbol.trimmed()));
    // The label is painted at once so the "Asking" text is visible while fetch is waiting.
    lblResult->repaint();
    const QuoteSources::Outcome o = QuoteSources::fetch(s, symbol);
    clsStockQuote q;
    if (!o.ok() || !q.ParseAnswer(o.line)) {
        // If the download succeeded but the answer did not parse, explain is given a BadAnswer
        // outcome rather than the successful one.
        show(QuoteSources::explain(o.ok() ? QuoteSources::Outcome{QuoteSources::Failure::BadAnswer} : o, s, symbol));
        return;
    }
    // Exactly the texts a row of the spreadsheet would show.
    showFields({q.Symbol(), q.Quote(), q.LastTradeDate(), q.LastTradeTime(), q.Change(), q.PercentageChange(),
                q.Opening(), q.DayHigh(), q.DayLow(), q.Bid(), q.Ask(), q.Volume()});
    show(QStringLiteral("Quote received from %1.").arg(QuoteSources::displayName(s.source)));
}

void frmQuoteSource::cmdSave_Click()
{
    const QuoteSettings s = settingsShown();
    if (const QString problem = QuoteSettings::problem(txtKey->text(), txtAddress->text()); !problem.isEmpty()) {
        MsgBox(problem, MsgIcon::Critical);
        return;
    }
    // An empty address is allowed here and means the source's own.
    if (!s.address.isEmpty() && !QuoteSettings::isBaseAddress(s.address)) {
        MsgBox(QStringLiteral("The address must be a base address such as https://quotes.example.com or "
                              "http://127.0.0.1:8080, or empty for the source's own."),
               MsgIcon::Critical);
        return;
    }
    // The key check uses the trimmed key, so a key made only of spaces counts as missing.
    if (QuoteSettings::needsKey(s.source) && s.key.isEmpty()) {
        MsgBox(QStringLiteral("%1 needs a key: enter it before saving.").arg(QuoteSources::displayName(s.source)),
               MsgIcon::Exclamation);
        return;
    }
    // Nothing is reported as saved if the write fails.
    if (!s.save()) {
        MsgBox(QStringLiteral("services.inf could not be written; the quote source stays as it was."),
               MsgIcon::Critical);
        return;
    }
    const QString saved =
        QStringLiteral("Quote source saved: the next refresh asks %1.").arg(QuoteSources::displayName(s.source));
    const QString warning = quotaWarning(s.source);
    if (warning.isEmpty())
        MsgBox(saved, MsgIcon::Information);
    else
        MsgBox(saved + QStringLiteral("\r\n\r\n") + warning, MsgIcon::Exclamation);
}

void frmQuoteSource::cmdClose_Click()
{
    // The keyboard goes back to the window that opened this one, also where
    // no window manager hands it back.
    if (QWindow *opener = windowHandle() ? windowHandle()->transientParent() : nullptr)
        opener->requestActivate();
    Forms::unload(this);
}
