/*
 * Runs the Quote Source window. It loads [quotes] of services.inf into the controls, and on each
 * action it rebuilds a QuoteSettings from what they show. Test sends one symbol through
 * QuoteSources::fetch and fills the field list. Save checks the texts, the address form and the
 * key, then writes. Choosing a source swaps the help text and the address placeholder, enables or
 * disables the key box, and clears any result. Test and a quote refresh exclude each other through
 * RefreshGuard, and both Test and Save add a warning when the stocks folder holds more stocks than
 * the source's free plan answers in a minute.
 */
#include "QuoteSourceWindow.h"

#include "quotes/QuoteSources.h"
#include "quotes/RefreshGuard.h"
#include "quotes/StockQuote.h"
#include "ui/Forms.h"
#include "ui/WindowHelpers.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"

#include <QShortcut>
#include <QWindow>

namespace {

using Source = QuoteSettings::Source;

// The Csv case breaks out of the switch to the shared return at the end, so the CSV host text is
// also what any value outside the three named cases gets.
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
    // A limit of 0 means the source publishes none, so no warning is given.
    const int perMinute = QuoteSettings::quotesPerMinute(source);
    // Each file in the stocks folder counts as one stock, capped at the 50 a refresh asks for. For
    // example, 20 files and a limit of 8 give a warning that names 8 quotes answered and 12 shown
    // as N/A; 5 files give no warning.
    const int stocks = qMin(50, int(GetFolderFiles(AppFolder::stocksFolder()).size()));
    if (perMinute == 0 || stocks <= perMinute)
        return {};
    const QString service = QuoteSources::displayName(source);
    return QStringLiteral("You have %1 stocks, and the free plan of %2 answers %3 quotes a minute: each refresh "
                          "gets the first %3 quotes, then %2 asks Valquor to slow down and the other %4 show "
                          "\"N/A\".")
        .arg(stocks)
        .arg(service)
        .arg(perMinute)
        .arg(stocks - perMinute);
}

} // namespace

QuoteSourceWindow::QuoteSourceWindow(QWidget *parent)
    : FormBase(parent)
{
    // Must run before the connections below, which use the controls it creates. Because the combo
    // is filled before it is connected, adding its items fires no sourceChosen.
    setupUi();
    // Every change of source, by the user or by load, runs sourceChosen.
    connect(sourceBox, &QComboBox::currentIndexChanged, this, [this] { sourceChosen(); });
    connect(testButton, &QPushButton::clicked, this, [this] { testSource(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeWithoutSaving(); });
    // Return in a box tests what it shows; on a button, presses it. Escape closes.
    for (QLineEdit *box : {keyBox, addressBox, symbolBox})
        connect(box, &QLineEdit::returnPressed, testButton, &QPushButton::click);
    // The buttons react to Return on themselves; the three line boxes send Return to Test instead.
    for (QPushButton *b : {testButton, saveButton, closeButton})
        pressOnReturn(b);
    // Escape clicks Close instead of closing directly, so the opener still gets the keyboard back
    // through closeWithoutSaving.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, closeButton, &QPushButton::click);
}

void QuoteSourceWindow::load()
{
    const QuoteSettings s = QuoteSettings::load();
    // Setting the index fires sourceChosen while the key and address boxes still hold their old
    // text, and does not fire at all if the index is unchanged. The explicit call below runs it
    // again once all three are filled.
    sourceBox->setCurrentIndex(sourceBox->findData(QuoteSettings::name(s.source)));
    keyBox->setText(s.key);
    addressBox->setText(s.address);
    sourceChosen();
    // Set after sourceChosen, because sourceChosen clears resultLabel.
    if (!s.unknownSource.isEmpty())
        resultLabel->setText(QStringLiteral("services.inf names a source Valquor does not know (\"%1\"): "
                                          "choose one and save.").arg(s.unknownSource));
}

QuoteSettings QuoteSourceWindow::settingsShown() const
{
    QuoteSettings s;
    // Each combo item carries QuoteSettings::name of its source as data, added by setupUi, and
    // fromName maps it back to the enum.
    QuoteSettings::fromName(sourceBox->currentData().toString(), &s.source);
    // Key and address are trimmed here, but the problem checks in testSource and save look at the
    // box texts as typed.
    s.key = keyBox->text().trimmed();
    s.address = addressBox->text().trimmed();
    // caFile has no control. It is read back from services.inf on each call, so save writes it
    // unchanged.
    s.caFile = QuoteSettings::load().caFile;
    return s;
}

void QuoteSourceWindow::sourceChosen()
{
    const QuoteSettings s = settingsShown();
    // Enabled only for a source that needsKey says takes a key. A disabled box keeps its text, and
    // settingsShown still reads and saves it.
    keyBox->setEnabled(QuoteSettings::needsKey(s.source));
    sourceHelp->setText(helpFor(s.source));
    // A copy with the address cleared makes baseUrl give the public base address. That address
    // becomes the grey hint in an empty address box; for csv it comes from QuoteHost.
    QuoteSettings publicOne = s;
    publicOne.address.clear();
    addressBox->setPlaceholderText(publicOne.baseUrl());
    // A result shown belongs to the source it came from.
    resultLabel->clear();
    // An empty list blanks every Value cell, because values.value(i) gives an empty string past
    // the list's end.
    showFields({});
}

void QuoteSourceWindow::showFields(const QStringList &values)
{
    // Values match rows by position, so callers must pass them in the order of the twelve rows
    // setupUi creates.
    for (int i = 0; i < fieldList->topLevelItemCount(); ++i)
        fieldList->topLevelItem(i)->setText(1, values.value(i));
}

void QuoteSourceWindow::testSource()
{
    // Test's download keeps the timers going: the alarm's check must not
    // run a refresh inside it, and a refresh's own waits never run a Test.
    if (RefreshGuard::running()) {
        resultLabel->setText(QStringLiteral("Quotes are being downloaded: test again when that has ended."));
        return;
    }
    // Marks a download as running from here until testSource returns, on every return path.
    RefreshGuard::Scope downloading;
    const QuoteSettings s = settingsShown();
    const QString symbol = symbolBox->text();
    showFields({});
    // The same check Save makes, on the texts as typed, so a line break in either box stops Test
    // before anything is sent.
    if (const QString problem = QuoteSettings::problem(keyBox->text(), addressBox->text()); !problem.isEmpty()) {
        resultLabel->setText(problem);
        return;
    }
    const QString warning = quotaWarning(s.source);
    // The quota warning goes on its own line under every result, success or failure.
    const auto show = [&](const QString &result) {
        resultLabel->setText(warning.isEmpty() ? result : result + u'\n' + warning);
    };
    resultLabel->setText(QStringLiteral("Asking %1 for %2...").arg(QuoteSources::displayName(s.source), symbol.trimmed()));
    // Paints the "Asking" text now, because fetch blocks until an answer or a failure comes.
    resultLabel->repaint();
    const QuoteSources::Outcome o = QuoteSources::fetch(s, symbol);
    StockQuote q;
    // An answer the transport accepted but StockQuote cannot parse is reported as BadAnswer. A
    // failed fetch is explained with its own outcome.
    if (!o.ok() || !q.ParseAnswer(o.line)) {
        show(QuoteSources::explain(o.ok() ? QuoteSources::Outcome{QuoteSources::Failure::BadAnswer} : o, s, symbol));
        return;
    }
    // Exactly the texts a row of the spreadsheet would show.
    showFields({q.Symbol(), q.Quote(), q.LastTradeDate(), q.LastTradeTime(), q.Change(), q.PercentageChange(),
                q.Opening(), q.DayHigh(), q.DayLow(), q.Bid(), q.Ask(), q.Volume()});
    show(QStringLiteral("Quote received from %1.").arg(QuoteSources::displayName(s.source)));
}

void QuoteSourceWindow::save()
{
    // The checks run in order and each stops at its own message: unusable text, address form,
    // missing key, then the write. Nothing is written unless every check passes.
    const QuoteSettings s = settingsShown();
    if (const QString problem = QuoteSettings::problem(keyBox->text(), addressBox->text()); !problem.isEmpty()) {
        MsgBox(problem, MsgIcon::Critical);
        return;
    }
    // An empty address passes, because it means the source's public one.
    if (!s.address.isEmpty() && !QuoteSettings::isBaseAddress(s.address)) {
        MsgBox(QStringLiteral("The address must be a base address such as https://quotes.example.com or "
                              "http://127.0.0.1:8080, or empty for the source's own."),
               MsgIcon::Critical);
        return;
    }
    // A key is required only for a source that needsKey names; the key is the trimmed text, so
    // blanks alone count as empty.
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
    const QString saved =
        QStringLiteral("Quote source saved: the next refresh asks %1.").arg(QuoteSources::displayName(s.source));
    // With a warning, the confirmation is shown as an exclamation box with the warning after a
    // blank line.
    const QString warning = quotaWarning(s.source);
    if (warning.isEmpty())
        MsgBox(saved, MsgIcon::Information);
    else
        MsgBox(saved + QStringLiteral("\r\n\r\n") + warning, MsgIcon::Exclamation);
}

void QuoteSourceWindow::closeWithoutSaving()
{
    // The keyboard goes back to the window that opened this one, also where
    // no window manager hands it back.
    if (QWindow *opener = windowHandle() ? windowHandle()->transientParent() : nullptr)
        opener->requestActivate();
    // Runs after the opener was asked to take the keyboard, which happens only when this window
    // has a native window and a transient parent.
    Forms::unload(this);
}
