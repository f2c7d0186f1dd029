// The refresh: walks every stock of the Stocks folder through the editor's
// buffer, downloads its quote, fills its spreadsheet row, raises and stores
// its HIGH and tests its four alarms.
#include "frmDetails.h"

#include "state/AlarmState.h"
#include "menu/frmMain.h"
#include "portfolio/frmNewStock.h"
#include "quotes/AlarmRules.h"
#include "quotes/RefreshGuard.h"
#include "quotes/clsStockQuote.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "util/Values.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QDir>

namespace {

// Column numbers of the spreadsheet (1-based, as the user sees them).
enum Column {
    ColName = 1, ColLastTrade, ColDate, ColTime, ColChange, ColPercentChange, ColBid, ColAsk,
    ColOpen, ColDayHigh, ColDayLow, ColVolume, ColPricePaid, ColHigh,
    ColDollarDecrease, ColDollarIncrease, ColPercentDecrease, ColPercentIncrease
};

const QString kOff = QStringLiteral("OFF");
const QString kNA = QStringLiteral("N/A");

QString cell(const QTreeWidgetItem *row, int column) { return row->text(column - 1); }

// Counters are text; read, add one, write back.
QString plusOne(const QString &counter)
{
    return QString::number(qint64(Values::toNumber(counter)) + 1);
}

QString armed(const QCheckBox *check, const QLineEdit *value)
{
    return check->checkState() == Qt::Checked ? value->text() : kOff;
}

// The shared indicator pictures are held by the main menu window.
QPixmap statusPicture(bool good)
{
    const frmMain *main = Forms::mainIfLoaded();
    if (!main)
        return {};
    return (good ? main->imgStatusON : main->imgStatusOFF)->pixmap();
}

// Takes the editor out of its minimised state. On a hidden window the state
// is only recorded: asking the window system would map the window again.
void restoreNormal(QWidget *editor)
{
    const Qt::WindowStates normal = editor->windowState() & ~Qt::WindowMinimized;
    if (editor->isVisible())
        editor->setWindowState(normal);
    else
        editor->overrideWindowState(normal);
}

} // namespace

void frmDetails::Command1_Click()
{
    // Events pumped by a nested wait must not start a second walk through the
    // one editor buffer.
    if (RefreshGuard::running())
        return;
    RefreshGuard::Scope running;

    frmNewStock *editor = Forms::newStock();

    // Preparation.
    imgstatus->hide();
    imgDataStatus->hide();
    nerade->setText(QStringLiteral("0"));
    rade->setText(QStringLiteral("0"));
    rade->setToolTip(QStringLiteral("0"));
    editor->setWindowState(editor->windowState() | Qt::WindowMinimized);
    AlarmState().lblALARM.clear();
    AlarmState().lblSOUNDALARM.clear();

    editor->List1->show();
    editor->List1->clear();
    const QString stocks = AppFolder::stocksFolder();
    QDir().mkpath(stocks);
    // The walk keeps the names as listed here: every save inside it re-lists
    // the folder, and a file system that lists a rewritten file in another
    // place must not make the walk skip one stock and take another twice.
    const QStringList walkOrder = GetFolderFiles(stocks);
    editor->List1->addItems(walkOrder);
    const auto listEntry = [&walkOrder](int i) { return walkOrder.value(i); };

    if (walkOrder.isEmpty()) {
        restoreNormal(editor);
        Command1->show();
        ListView1->show();
        repaint();
        return;
    }

    ListView1->hide();
    Command1->hide();
    sbStatusBar->setPanelText(1, QStringLiteral("Refreshing informations"));
    repaint();
    ListView1->clear();

    // Until the first stock's "% Decrease" test a failure ends the refresh
    // through the error path; after that a failing test just does not fire.
    bool abortMode = true;
    const auto errorPath = [this] {
        if (!isVisible())
            MsgBox(QStringLiteral("Error receiving information\r\nCheck your internet connection and try again"),
                   MsgIcon::Information);
        imgDataStatus->setToolTip(QStringLiteral("NO STOCK INFORMATION OR INTERNET CONNECTION PRESENT"));
        imgDataStatus->setPixmap(statusPicture(false));
        imgstatus->setPixmap(statusPicture(false));
        imgstatus->setToolTip(QStringLiteral("Stock(s) are not receiving complete information."));
    };

    for (int i = 0; i < 50; ++i) {
        editor->txtStockName->setText(listEntry(i));
        if (editor->txtStockName->text().isEmpty())
            break;
        Press(editor->cmdopenTT);
        editor->show();
        ListView1->show();
        Command1->show();

        const QString name = editor->txtStockName->text();
        const QString symbol = editor->txtSymbol->text();
        const QString price = editor->txtPrice->text();
        QString high = editor->lblMaxHigh->text();
        const QString dollarDecrease = armed(editor->Check1, editor->txtAlarm);
        const QString dollarIncrease = armed(editor->Check2, editor->txtAlarm2);
        const QString percentDecrease = armed(editor->Check3, editor->txtAlarm3);
        const QString percentIncrease = armed(editor->Check4, editor->txtAlarm4);

        clsStockQuote quote;
        quote.Symbol(symbol);

        // The row pointer keeps every cell of this stock on its own row even
        // while the spreadsheet sorts itself.
        QTreeWidgetItem *row = addRow({name});
        setCell(row, ColLastTrade, quote.Quote());
        setCell(row, ColDate, quote.LastTradeDate());
        setCell(row, ColTime, quote.LastTradeTime());
        setCell(row, ColChange, quote.Change());
        setCell(row, ColPercentChange, quote.PercentageChange());
        setCell(row, ColBid, quote.Bid());
        setCell(row, ColAsk, quote.Ask());
        setCell(row, ColOpen, quote.Opening());
        setCell(row, ColDayHigh, quote.DayHigh());
        setCell(row, ColDayLow, quote.DayLow());

        // The HIGH follows the reported day high and never falls.
        const QString dayHigh = quote.DayHigh();
        bool dayHighIsNumber = false;
        const double dayHighValue = Values::toNumber(dayHigh, &dayHighIsNumber);
        if (dayHigh == kNA) {
            high = kNA;
            setCell(row, ColHigh, kNA);
            editor->txtStockName->setText(listEntry(i));
            Press(editor->Command1);
        } else if (dayHighIsNumber && dayHighValue > Values::toNumber(high)) {
            high = dayHigh;
            setCell(row, ColHigh, dayHigh);
            editor->txtStockName->setText(listEntry(i));
            editor->lblMaxHigh->setText(dayHigh);
            Press(editor->Command1);
        } else {
            setCell(row, ColHigh, high);
        }

        setCell(row, ColVolume, quote.Volume());
        setCell(row, ColPricePaid, price);
        setCell(row, ColDollarDecrease, dollarDecrease);
        setCell(row, ColDollarIncrease, dollarIncrease);
        setCell(row, ColPercentDecrease, percentDecrease);
        setCell(row, ColPercentIncrease, percentIncrease);

        imgstatus->show();
        imgDataStatus->show();

        if (cell(row, ColLastTrade).compare(QStringLiteral("0.00")) > 0)
            rade->setToolTip(plusOne(rade->toolTip()));
        if (high == kNA)
            nerade->setText(plusOne(nerade->text()));
        else
            rade->setText(plusOne(rade->text()));

        if (Values::toNumber(nerade->text()) > 0) {
            imgstatus->setPixmap(statusPicture(false));
            imgstatus->setToolTip(nerade->text()
                                  + QStringLiteral(" stock(s) not receiving complete information. ")
                                  + rade->text()
                                  + QStringLiteral(" stock(s) receiving complete information."));
        } else {
            imgstatus->setPixmap(statusPicture(true));
            imgstatus->setToolTip(QStringLiteral("All stocks  are receiving complete information."));
        }
        setRowToolTip(row, QString());

        const auto fire = [&](int alarmColumn, const QString &message) {
            AlarmState().lblALARM += QStringLiteral("\r\n</p>") + message;
            AlarmState().lblSOUNDALARM += QStringLiteral("\r\n\r\n") + message;
            for (int c = ColName; c <= ColHigh; ++c)
                setCellColor(row, c, kRed);
            setCellColor(row, alarmColumn, kMagenta);
            setRowToolTip(row, message);
        };

        const QString lastTrade = cell(row, ColLastTrade);
        const QString paidCell = cell(row, ColPricePaid);
        if (dollarDecrease != kOff) {
            const auto r = AlarmRules::dollarDecrease(lastTrade, paidCell, dollarDecrease);
            if (r.outcome == AlarmRules::Outcome::Unreadable && abortMode)
                return errorPath();
            if (r.outcome == AlarmRules::Outcome::Fired)
                fire(ColDollarDecrease, AlarmRules::messageDollarDecrease(cell(row, ColName), lastTrade, r.limit));
        }
        if (dollarIncrease != kOff) {
            const auto r = AlarmRules::dollarIncrease(lastTrade, paidCell, dollarIncrease);
            if (r.outcome == AlarmRules::Outcome::Unreadable && abortMode)
                return errorPath();
            if (r.outcome == AlarmRules::Outcome::Fired)
                fire(ColDollarIncrease, AlarmRules::messageDollarIncrease(cell(row, ColName), lastTrade, r.limit));
        }
        abortMode = false;
        if (percentDecrease != kOff
            && AlarmRules::percentDecrease(lastTrade, high, percentDecrease).outcome == AlarmRules::Outcome::Fired)
            fire(ColPercentDecrease, AlarmRules::messagePercentDecrease(cell(row, ColName), lastTrade,
                                                                         percentDecrease, cell(row, ColHigh)));
        if (percentIncrease != kOff
            && AlarmRules::percentIncrease(lastTrade, paidCell, percentIncrease).outcome == AlarmRules::Outcome::Fired)
            fire(ColPercentIncrease, AlarmRules::messagePercentIncrease(cell(row, ColName), lastTrade,
                                                                         percentIncrease, paidCell));

        if (Values::toNumber(rade->toolTip()) > 0) {
            imgDataStatus->setToolTip(QStringLiteral("CONNECTED TO INTERNET AND RECEIVING STOCK INFORMATION"));
            imgDataStatus->setPixmap(statusPicture(true));
        } else {
            imgDataStatus->setToolTip(QStringLiteral("NO STOCK INFORMATION OR INTERNET CONNECTION PRESENT"));
            imgDataStatus->setPixmap(statusPicture(false));
        }
    }

    // End steps.
    ListView1->show();
    Command1->show();
    sbStatusBar->setPanelText(1, QStringLiteral("Showing Stock Details"));
    // Restored before it is hidden, in one go, so the window system never
    // sees a hidden window change its state.
    restoreNormal(editor);
    editor->hide();
    repaint();
}
