/*
 * Shows one spreadsheet row per stock and leads to the program's other windows by pressing their
 * buttons. load() checks the stock limit, then sets up the daily notice, the column layout and the
 * alarm flashing. unloading() stores the window's place and layout and shows the main menu again.
 * Rows are addressed by their QTreeWidgetItem pointer, and columns by a 1-based identity that is
 * item column minus one. Two timers hand the alarm rows between a red and a pale phase. Once the
 * window has first been shown, each move or resize restarts a single-shot timer that stores the
 * place.
 */
#include "DetailsWindow.h"

#include "state/AppSettings.h"
#include "state/SettingsFile.h"
#include "state/WindowPlaces.h"
#include "portfolio/StockFile.h"
#include "quotes/QuoteSourceWindow.h"
#include "ui/ExitValquor.h"
#include "ui/FormBase.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "ui/StatusPanels.h"
#include "ui/WindowHelpers.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockEditor.h"
#include "sound/SoundWindow.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "util/ProgramEnd.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

namespace Cols = SpreadsheetColumns;

// Reads a 0x00BBGGRR value with red in the low byte and ignores the top byte; for example
// kPaleYellow 0xC0FFFF gives red 255, green 255 and blue 192.
QColor fromColorValue(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The frame of the window as designed: its outer size is the client area plus
// these design units (borders, caption and menu bar), and the resize rules count
// from the outer size.
constexpr double kFrameWidth = 240;
constexpr double kFrameHeight = 870;

// Its section of windows.inf.
const QString kPlaceName = QStringLiteral("Details");

} // namespace

DetailsWindow::DetailsWindow(QWidget *parent)
    : FormBase(parent)
{
    // Must run first, because every later line and handler uses the controls it makes.
    setupUi();
    setHelpKey([this] { showDetailsHelp(); });
    m_placeKeeper = new QTimer(this);
    // Because it is single-shot and each move or resize restarts it, rememberPlace runs once, 500
    // ms after the last change.
    m_placeKeeper->setSingleShot(true);
    m_placeKeeper->setInterval(500);
    connect(m_placeKeeper, &QTimer::timeout, this, &DetailsWindow::rememberPlace);
}

void DetailsWindow::openQuoteSource()
{
    QuoteSourceWindow *w = Forms::quoteSource();
    // It belongs to this window: the window system keeps it in front.
    w->winId();
    // windowHandle() is null until a native window exists, which is why winId() is called first.
    w->windowHandle()->setTransientParent(windowHandle());
    w->show();
    w->raise();
    w->activateWindow();
}

void DetailsWindow::load()
{
    // More than 50 stock files end the program here, before anything else.
    if (CheckStockLimit())
        return;

    // Every step below is on its own: one that fails is skipped.
    int warning = 0;
    // The check box is set only when storedInt answers true, so an unreadable setting leaves the
    // box as setupUi made it.
    if (SettingsFile::storedInt(AppSettings().hideDailyNotice, 0, 2, &warning))
        SoundWindow::setCheckValue(hideNoticeBox, warning);
    // Only a fully checked box hides the notice; any other state shows it.
    noticePanel->setVisible(hideNoticeBox->checkState() != Qt::Checked);
    // The notice's OK has the focus while the notice is up, the list after.
    (noticePanel->isHidden() ? static_cast<QWidget *>(spreadsheet) : noticeOkButton)->setFocus();

    restoreLayout();

    // Any other text, including an empty one, starts the flashing. Only the pale timer is started
    // here, and paleAlarmRows starts the red one.
    if (AppSettings().flashingLight == u"OFF") {
        redcolor->setChecked(true);
        flashinglight->setChecked(false);
        paleFlashTimer->stop();
        redFlashTimer->stop();
    } else {
        paleFlashTimer->start();
    }
}

void DetailsWindow::unloading()
{
    // Runs before storeLayout, and its timer stop cancels any pending place save.
    rememberPlace();
    storeLayout();
    MainMenuWindow *main = Forms::mainMenu();
    main->show();
    main->statusPanels->setPanelText(1, QStringLiteral("Ready"));
    AppSettings().hideDailyNotice = QString::number(SoundWindow::checkValue(hideNoticeBox));
}

// ---- Rows --------------------------------------------------------------------

QTreeWidgetItem *DetailsWindow::addRow(const QStringList &cells)
{
    // Cells beyond the 18 columns are dropped, and missing ones stay empty.
    auto *row = new QTreeWidgetItem(cells.mid(0, Cols::kCount));
    spreadsheet->addTopLevelItem(row);
    // When the list is sorted, the whole list is sorted again after each added row.
    applySort();
    return row;
}

void DetailsWindow::setCell(QTreeWidgetItem *row, int column, const QString &text)
{
    row->setText(column - 1, text);
    // m_sort.key is an item column, so for example setCell(row, 3, …) re-sorts only when key is 2.
    if (m_sort.sorted && column - 1 == m_sort.key)
        applySort();
}

void DetailsWindow::setCellColor(QTreeWidgetItem *row, int column, quint32 color)
{
    row->setForeground(column - 1, QBrush(fromColorValue(color)));
}

// Inverse of fromColorValue: a cell coloured kRed reads back as 0x0000C0. Black set on purpose
// also reads 0, the same as a colour that was never set.
quint32 DetailsWindow::cellColor(const QTreeWidgetItem *row, int column)
{
    const QBrush brush = row->foreground(column - 1);
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QColor c = brush.color();
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

void DetailsWindow::setRowToolTip(QTreeWidgetItem *row, const QString &text)
{
    // Every cell carries the tooltip, so hovering anywhere on the row shows it; showRowNote reads
    // column 0's copy.
    for (int c = 0; c < Cols::kCount; ++c)
        row->setToolTip(c, text);
}

// "Save Settings" of the sound window writes every setting at once.
void DetailsWindow::saveSettings()
{
    Press(Forms::sound()->saveSettingsButton);
}

// ---- Flashing ----------------------------------------------------------------

// Every row whose own text has colour from turns wholly to colour to, on the
// given background: the alarm cell and the cells of alarms that did not fire
// included.
void DetailsWindow::recolorRows(quint32 from, quint32 to, const QBrush &background)
{
    for (int r = 0; r < spreadsheet->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = spreadsheet->topLevelItem(r);
        // Only the colour of column 1 decides whether the row changes; rows whose first cell has
        // any other colour are left alone.
        if (cellColor(row, 1) != from)
            continue;
        for (int c = 1; c <= Cols::kCount; ++c) {
            setCellColor(row, c, to);
            // redAlarmRows passes an empty brush here, so cellBackground falls back to the list's
            // Base colour after the row turns back to red.
            row->setBackground(c - 1, background);
        }
    }
}

QColor DetailsWindow::cellBackground(const QTreeWidgetItem *row, int column) const
{
    const QBrush own = row->background(column - 1);
    // For example, after redAlarmRows a cell has no own brush and reports the palette's Base
    // colour.
    return own.style() == Qt::NoBrush ? spreadsheet->palette().color(QPalette::Base) : own.color();
}

void DetailsWindow::paleAlarmRows()
{
    // In red mode both timers stop and no recolouring is done.
    if (redcolor->isChecked()) {
        paleFlashTimer->stop();
        redFlashTimer->stop();
        return;
    }
    // The flashing only repaints: it takes no keyboard focus from the sheet.
    recolorRows(kRed, kMaroon, QBrush(fromColorValue(kPaleYellow)));
    // Each phase starts the other timer and stops its own, so after the first timeout only one of
    // them runs.
    redFlashTimer->start();
    paleFlashTimer->stop();
    spreadsheet->viewport()->update();
}

void DetailsWindow::redAlarmRows()
{
    recolorRows(kMaroon, kRed, QBrush());
    paleFlashTimer->start();
    redFlashTimer->stop();
    spreadsheet->viewport()->update();
}

void DetailsWindow::useRedColor()
{
    redcolor->setChecked(true);
    flashinglight->setChecked(false);
    paleFlashTimer->stop();
    redFlashTimer->stop();
    // "OFF" is exactly the text load() tests for to stay in red mode.
    AppSettings().flashingLight = QStringLiteral("OFF");
    saveSettings();
}

void DetailsWindow::useFlashingLight()
{
    flashinglight->setChecked(true);
    redcolor->setChecked(false);
    // Both timers start here, but whichever fires first stops the other, leaving a single timer
    // running.
    paleFlashTimer->start();
    redFlashTimer->start();
    AppSettings().flashingLight = QStringLiteral("ON");
    saveSettings();
}

// ---- Help --------------------------------------------------------------------

void DetailsWindow::showDetailsHelp()
{
    openHelpPage(QStringLiteral("/help/valquor/details.htm"));
}

void DetailsWindow::showMainHelp()
{
    openHelpPage(QStringLiteral("/help/valquor/"));
}

// ---- Buttons -----------------------------------------------------------------

void DetailsWindow::editStocks()
{
    MainMenuWindow *main = Forms::mainMenu();
    main->show();
    // The main menu was just shown, so confirmClose finds it visible and answers true without
    // asking.
    if (confirmClose())
        Forms::unload(this);
    // The stock editor is opened by the main menu's own button, after this window is gone.
    Press(main->editStocksButton);
}

void DetailsWindow::showMainMenu()
{
    Forms::mainMenu()->show();
    if (confirmClose())
        Forms::unload(this);
}

void DetailsWindow::openEAlarmSetup()
{
    // The window is only hidden, not unloaded, so its place and layout are not stored here.
    hide();
    Press(Forms::mainMenu()->eAlarmSetupButton);
}

void DetailsWindow::openSoundWindow()
{
    MainMenuWindow *main = Forms::mainMenu();
    // Shown before confirmClose for the same reason as in editStocks.
    main->show();
    if (confirmClose())
        Forms::unload(this);
    Press(main->setupAlarmButton);
}

void DetailsWindow::minimise()
{
    showMinimized();
}

void DetailsWindow::dismissNotice()
{
    noticePanel->hide();
    saveSettings();
}

void DetailsWindow::switchAlarm()
{
    // The alarm state lives in the main menu; this button only presses the main menu's switch.
    Press(Forms::mainMenu()->alarmSwitchButton);
}

void DetailsWindow::askExit()
{
    // One question is enough: the unload stores the layout without asking
    // again, then the program ends.
    ExitValquor(ExitRecord::Keep, [this] { Forms::unload(this); });
}

bool DetailsWindow::confirmClose()
{
    // A visible main menu means closing this window only returns to it. Otherwise the exit
    // question is asked, and false is returned even when the user answers No.
    const MainMenuWindow *main = Forms::mainMenuIfLoaded();
    if (main && main->isVisible())
        return true;
    // Yes ends the program: the unload steps never run.
    ExitValquor(ExitRecord::Write);
    return false;
}

void DetailsWindow::closeEvent(QCloseEvent *event)
{
    // A window that Forms no longer counts as loaded closes without the question and without a
    // second unload.
    if (!Forms::isLoaded(this)) {
        event->accept();
        return;
    }
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Forms::unload(this);
}

// ---- Indicators and rows -------------------------------------------------------

void DetailsWindow::explainConnection()
{
    // The message text is the indicator's current tooltip, and the icon comes from the latest
    // refresh's count: with withLastTrade 0 an exclamation icon is shown.
    const bool anyQuote = quoteCounts.withLastTrade > 0;
    MsgBox(connectionIndicator->toolTip(), anyQuote ? MsgIcon::Information : MsgIcon::Exclamation, MsgButtons::Ok,
           QStringLiteral("Internet connection and stock indicator"));
}

void DetailsWindow::explainCompleteness()
{
    const bool anyQuote = quoteCounts.complete > 0;
    MsgBox(completenessIndicator->toolTip(), anyQuote ? MsgIcon::Information : MsgIcon::Exclamation, MsgButtons::Ok,
           QStringLiteral("Data Status Indicator"));
}

void DetailsWindow::showRowNote(QTreeWidgetItem *row)
{
    if (!row)
        return;
    statusPanels->setPanelText(1, row->toolTip(0));
    // Without a tooltip the status panel falls back to the name, for example "ABC selected".
    if (statusPanels->panelText(1).isEmpty())
        statusPanels->setPanelText(1, row->text(0) + QStringLiteral(" selected"));
}

void DetailsWindow::editRowStock()
{
    QTreeWidgetItem *row = spreadsheet->currentItem();
    // A current item that is not selected counts as no choice.
    if (!row || !row->isSelected())
        return;
    // Column 1's text doubles as the stock's file name in the Stocks folder.
    const QString name = row->text(0);
    // Only a plain name can stand for a file of the Stocks folder.
    if (!AppFolder::isPlainFileName(name) || !FileExists(AppFolder::stocksFolder() + u'/' + name)) {
        MsgBox(QStringLiteral(" File for stock ") + name + QStringLiteral(" was not found!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral(" File Missing"));
        return;
    }
    StockEditor *editor = Forms::stockEditor();
    editor->show();
    editor->activateWindow();
    MsgBox(name + QStringLiteral(" is selected for editing"), MsgIcon::Information);
    editor->show();
    editor->nameBox->setText(name);
    // The editor loads the stock through its own load button. The exact-name match then selects
    // the same name in its list when it is there.
    Press(editor->loadStockButton);
    editor->stockList->update();
    const QList<QListWidgetItem *> found = editor->stockList->findItems(editor->nameBox->text(), Qt::MatchExactly);
    if (!found.isEmpty())
        editor->stockList->setCurrentItem(found.first());
    editor->update();
    // The window is hidden, not unloaded, so it keeps its rows.
    hide();
}

// ---- Layout --------------------------------------------------------------------

void DetailsWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    relayout();
    placeChanged();
}

void DetailsWindow::moveEvent(QMoveEvent *event)
{
    FormBase::moveEvent(event);
    placeChanged();
}

void DetailsWindow::placeChanged()
{
    // Only normal-state geometry counts, so maximised or minimised sizes are never stored;
    // QTimer::start restarts a running timer.
    if (m_centred && isVisible() && windowState() == Qt::WindowNoState)
        m_placeKeeper->start();
}

void DetailsWindow::rememberPlace()
{
    m_placeKeeper->stop();
    if (!m_centred || windowState() != Qt::WindowNoState)
        return;
    const QRect now(pos(), size());
    // The save happens only when the place changed. m_placedAt moves only when the save succeeds,
    // so a failed save is retried on the next change.
    if (now != m_placedAt && WindowPlaces::save(kPlaceName, now))
        m_placedAt = now;
}

QSize DetailsWindow::sizeForAllColumns() const
{
    // Total section length plus the frame on both sides plus a scroll bar. For example, a header
    // of 600, a frame of 1 and a scroll bar of 16 give 618.
    const int needed = spreadsheet->header()->length() + 2 * spreadsheet->frameWidth()
                       + spreadsheet->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, spreadsheet);
    // The window only grows: a list of 500 in a window of 700 becomes 818 wide, and one already
    // wide enough keeps its width.
    return {width() + qMax(0, needed - spreadsheet->width()), height()};
}

// Where the user left it; else wide enough for every visible column and
// centred; inside the screen either way.
void DetailsWindow::placeAtFirstShowing()
{
    const std::optional<QRect> stored = WindowPlaces::load(kPlaceName);
    if (stored) {
        resize(stored->size());
        move(stored->topLeft());
    } else {
        resize(sizeForAllColumns());
    }
    fitOnScreen();
    if (!stored)
        centerOnScreen(this);
    // Recording the starting place stops rememberPlace from writing a place the user never
    // changed.
    m_placedAt = QRect(pos(), size());
}

void DetailsWindow::relayout()
{
    // W and H are outer sizes in design units. For example, H = 5820 gives a list height of 3045
    // and m_hintTop 3240.
    const double W = designOf(width()) + kFrameWidth;
    const double H = designOf(height() - menuBar()->height()) + kFrameHeight;
    // A size the list cannot take (negative) is skipped; the others still run.
    if (W - 410 >= 0)
        m_listWidth = W - 410;
    if (H - 2775 >= 0)
        m_listHeight = H - 2775;
    place(spreadsheet, m_listLeft, m_listTop, m_listWidth, m_listHeight);
    // The buttons hang below the list's bottom edge, while the hint and indicators count from the
    // window's bottom instead; with a list height of 3045 and a top of 120, the refresh button
    // gets 3565 and the other buttons 4005.
    m_refreshTop = m_listHeight + m_listTop + 400;
    refreshButton->move(refreshButton->x(), tw(m_refreshTop));
    m_editStocksTop = m_refreshTop + 440;
    // The seven buttons share one top, and each keeps its x.
    for (QPushButton *b : {editStocksButton, mainMenuButton, eAlarmSetupButton, setupAlarmButton, hideButton, alarmSwitchButton, exitButton})
        b->move(b->x(), tw(m_editStocksTop));
    m_hintTop = H - 2580;
    hintIcon->move(hintIcon->x(), tw(m_hintTop));
    completenessIndicator->move(completenessIndicator->x(), tw(m_hintTop + 100));
    connectionIndicator->move(connectionIndicator->x(), tw(m_hintTop + 100));
}

void DetailsWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!m_centred) {
        // m_centred turns true only after placing, so the moves and resizes made here do not start
        // the place keeper.
        placeAtFirstShowing();
        m_centred = true;
    }
}
