// The refresh: walks every stock of the Stocks folder through the editor's
// buffer and downloads its quote; RowEvaluation says what that makes of the
// stock (row, HIGH, alarms, counters), and this walk shows it, stores the
// HIGH through the editor and paints the alarms.
#include "DetailsWindow.h"

#include "state/AlarmState.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockEditor.h"
#include "quotes/RefreshDownloads.h"
#include "quotes/RefreshGuard.h"
#include "quotes/RowEvaluation.h"
#include "quotes/StockQuote.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "ui/Forms.h"
#include "ui/Press.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>

#include <optional>
#include <utility>

namespace {

// The shared indicator pictures are held by the main menu window.
QPixmap statusPicture(bool good)
{
    const MainMenuWindow *main = Forms::mainMenuIfLoaded();
    if (!main)
        return {};
    return (good ? main->indicatorOnPicture : main->indicatorOffPicture)->pixmap();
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

// While the walk downloads, its windows repaint four times a second instead
// of after every stock: a repaint of the spreadsheet costs several times
// what a quote from a near service does.
class PaintPacer
{
public:
    explicit PaintPacer(std::initializer_list<QWidget *> windows)
        : m_windows(windows)
    {
        for (QWidget *w : m_windows)
            w->setUpdatesEnabled(false);
        m_since.start();
    }
    ~PaintPacer() { finish(); }
    // Every change paints again at once.
    void finish()
    {
        for (QWidget *w : std::exchange(m_windows, {}))
            w->setUpdatesEnabled(true);
    }
    void step()
    {
        if (!m_since.hasExpired(250))
            return;
        for (QWidget *w : m_windows) {
            w->setUpdatesEnabled(true);
            w->repaint();
            w->setUpdatesEnabled(false);
        }
        m_since.restart();
    }

private:
    QList<QWidget *> m_windows;
    QElapsedTimer m_since;
};

// An editor the user has open keeps what was typed in it: the walk loads
// every stock into its boxes, so they are set aside first and put back at
// every way out of the walk.
class KeepUserEdits
{
public:
    explicit KeepUserEdits(StockEditor *editor)
        : m_editor(editor)
    {
        if (editor->isVisible())
            m_edits = editor->setAsideEdits();
    }
    ~KeepUserEdits()
    {
        if (m_edits && m_editor)
            m_editor->putBackEdits(*m_edits);
        else if (m_editor)
            m_editor->markUnedited(); // what the walk leaves in a hidden editor is no one's typing
    }
    bool active() const { return m_edits.has_value(); }

private:
    QPointer<StockEditor> m_editor;
    std::optional<StockEditor::UserEdits> m_edits;
};

} // namespace

void DetailsWindow::refreshQuotes()
{
    // Events pumped by a nested wait must not start a second walk through the
    // one editor buffer.
    if (RefreshGuard::running())
        return;
    RefreshGuard::Scope running;

    StockEditor *editor = Forms::stockEditor();
    const KeepUserEdits userEdits(editor);

    // Preparation.
    completenessIndicator->hide();
    connectionIndicator->hide();
    quoteCounts = {};
    // A hidden editor is minimised when the walk shows it: minimising it now
    // would leave the window system holding a minimised window that the
    // empty walk below can only restore on paper, and "Edit Stocks" would
    // then bring it up minimised.
    const auto showMinimised = [editor] {
        editor->setWindowState(editor->windowState() | Qt::WindowMinimized);
        editor->show();
    };
    if (editor->isVisible())
        showMinimised();
    AlarmState().alarmText.clear();
    AlarmState().soundAlarmText.clear();

    editor->stockList->show();
    editor->stockList->clear();
    const QString stocks = AppFolder::stocksFolder();
    QDir().mkpath(stocks);
    // The walk keeps the names as listed here: every save inside it re-lists
    // the folder, and a file system that lists a rewritten file in another
    // place must not make the walk skip one stock and take another twice.
    const QStringList walkOrder = GetFolderFiles(stocks);
    editor->stockList->addItems(walkOrder);
    const auto listEntry = [&walkOrder](int i) { return walkOrder.value(i); };

    if (walkOrder.isEmpty()) {
        // No stock left: no row of an earlier refresh may stay behind.
        spreadsheet->clear();
        restoreNormal(editor);
        refreshButton->show();
        spreadsheet->show();
        repaint();
        return;
    }

    spreadsheet->hide();
    refreshButton->hide();
    statusPanels->setPanelText(1, QStringLiteral("Refreshing informations"));
    repaint();
    spreadsheet->clear();

    RowEvaluation walk;
    RefreshDownloads downloads;
    const auto showIndicator = [this](QLabel *indicator, const RowEvaluation::Indicator &state) {
        indicator->setPixmap(statusPicture(state.good));
        indicator->setToolTip(state.toolTip);
        indicator->setAccessibleName(state.spoken);
        if (indicator == connectionIndicator)
            m_receivingQuotes = state.good;
    };
    const auto errorPath = [&] {
        if (!isVisible())
            MsgBox(QStringLiteral("Error receiving information\r\nCheck your internet connection and try again"),
                   MsgIcon::Information);
        showIndicator(connectionIndicator, RowEvaluation::failedData());
        showIndicator(completenessIndicator, RowEvaluation::failedStatus());
    };

    PaintPacer pacer{this, editor};
    for (int i = 0; i < 50; ++i) {
        pacer.step();
        editor->nameBox->setText(listEntry(i));
        if (editor->nameBox->text().isEmpty())
            break;
        Press(editor->loadStockButton);
        showMinimised();
        spreadsheet->show();
        refreshButton->show();

        const StockRecord stock = editor->buffer();
        StockQuote quote;
        downloads.fetch(quote, stock.Symbol);
        const RowEvaluation::Row r = walk.evaluate(stock, quote);

        // The row pointer keeps every cell of this stock on its own row even
        // while the spreadsheet sorts itself.
        QTreeWidgetItem *row = addRow(r.cells);
        if (r.save != RowEvaluation::HighSave::None) {
            editor->nameBox->setText(listEntry(i));
            if (r.save == RowEvaluation::HighSave::Raised)
                editor->highLabel->setText(r.high);
            editor->saveKeepingHigh();
        }

        completenessIndicator->show();
        connectionIndicator->show();
        quoteCounts = {walk.complete(), walk.incomplete(), walk.withLastTrade()};
        showIndicator(completenessIndicator, walk.status());
        // Why no quote came, where the user hovers or clicks the row; an
        // alarm's message takes its place.
        setRowToolTip(row, downloads.whyNot(quote));

        for (const RowEvaluation::FiredAlarm &alarm : r.alarms) {
            AlarmState().alarmText += QStringLiteral("\r\n</p>") + alarm.message;
            AlarmState().soundAlarmText += QStringLiteral("\r\n\r\n") + alarm.message;
            for (int c = RowEvaluation::ColName; c <= RowEvaluation::ColHigh; ++c)
                setCellColor(row, c, kRed);
            setCellColor(row, alarm.column, kMagenta);
            setRowToolTip(row, alarm.message);
        }
        if (r.failed)
            return errorPath();

        showIndicator(connectionIndicator, walk.data());
    }
    pacer.finish();

    // End steps.
    spreadsheet->show();
    refreshButton->show();
    const QString stopped = downloads.stopText();
    statusPanels->setPanelText(1, stopped.isEmpty() ? QStringLiteral("Showing Stock Details") : stopped);
    // Restored before it is hidden, in one go, so the window system never
    // sees a hidden window change its state.
    restoreNormal(editor);
    // An editor the user has open comes back as it was instead.
    if (!userEdits.active())
        editor->hide();
    repaint();
}
