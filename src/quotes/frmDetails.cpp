/*
 * Runs the details window from load to unload and keeps its rows, flashing alarms, buttons and
 * place on screen. Form_Load reads the notice tick, restores the column layout from the settings
 * and starts or stops the flashing timers. Form_Unload saves the window's place and the layout,
 * then shows the main window again. Rows are added and edited through helpers that re-sort the
 * list when the sort column changes. Two timers hand control back and forth to flash alarm rows.
 * Each move or resize restarts a half-second timer, so the place is written to windows.inf only
 * once the window settles.
 */
#include "frmDetails.h"

#include "state/AppSettings.h"
#include "state/SettingsFile.h"
#include "state/WindowPlaces.h"
#include "portfolio/StockFile.h"
#include "quotes/frmQuoteSource.h"
#include "ui/ExitValquor.h"
#include "ui/FormBase.h"
#include "ui/Forms.h"
#include "ui/Press.h"
#include "ui/StatusPanels.h"
#include "ui/WindowHelpers.h"
#include "menu/frmMain.h"
#include "portfolio/frmNewStock.h"
#include "sound/frmPlayer.h"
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

// A colour value keeps red in its lowest byte, green in the next and blue in the third; any higher
// byte is ignored. For example, 0x0000FF gives red 255, green 0 and blue 0, and cellColor packs a
// colour back the same way.
QColor fromColorValue(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The frame of the window as designed: its outer size is the client area plus
// these twips (borders, caption and menu bar), and the resize rules count
// from the outer size.
constexpr double kFrameWidth = 240;
constexpr double kFrameHeight = 870;

// Its section of windows.inf.
const QString kPlaceName = QStringLiteral("Details");

} // namespace

// setupUi must build every control before anything else touches it.
frmDetails::frmDetails(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    setHelpKey([this] { sdh_Click(); });
    // The place keeper is single-shot and each move or resize restarts it, so a drag writes its
    // place only after 500 ms without further change.
    m_placeKeeper = new QTimer(this);
    m_placeKeeper->setSingleShot(true);
    m_placeKeeper->setInterval(500);
    connect(m_placeKeeper, &QTimer::timeout, this, &frmDetails::rememberPlace);
}

void frmDetails::mnuQuoteSource_Click()
{
    frmQuoteSource *w = Forms::quoteSource();
    // It belongs to this window: the window system keeps it in front.
    w->winId();
    // windowHandle() is null until the native window exists, which is why winId() is called first.
    w->windowHandle()->setTransientParent(windowHandle());
    w->show();
    w->raise();
    w->activateWindow();
}

// Runs once the window is built and before it is shown. The notice, the layout and the flashing
// each depend only on the settings.
void frmDetails::Form_Load()
{
    // More than 50 stock files end the program here, before anything else.
    if (CheckStockLimit())
        return;

    // Every step below is on its own: one that fails is skipped.
    int warning = 0;
    // The tick is set only when storedInt answers true for lbl7 within 0..2; otherwise it keeps
    // its designed state.
    if (SettingsFile::storedInt(AppSettings().lbl7, 0, 2, &warning))
        frmPlayer::setCheckValue(WarningCheck, warning);
    // Only a fully checked tick hides the notice, so a partly checked one still shows it.
    Frame1->setVisible(WarningCheck->checkState() != Qt::Checked);
    // The notice's OK has the focus while the notice is up, the list after.
    (Frame1->isHidden() ? static_cast<QWidget *>(ListView1) : Command7)->setFocus();

    RestoreLayout();

    // Only the exact text "OFF" selects steady red. Any other value, empty included, starts the
    // flashing cycle with Timer1, and the menu ticks keep their designed state of Flashing Light.
    if (AppSettings().lblTimers == u"OFF") {
        redcolor->setChecked(true);
        flashinglight->setChecked(false);
        Timer1->stop();
        Timer2->stop();
    } else {
        Timer1->start();
    }
}

// rememberPlace comes first and stops the pending place timer, so no save can fire after the
// unload.
void frmDetails::Form_Unload()
{
    rememberPlace();
    StoreLayout();
    frmMain *main = Forms::main();
    main->show();
    main->sbStatusBar->setPanelText(1, QStringLiteral("Ready"));
    AppSettings().lbl7 = QString::number(frmPlayer::checkValue(WarningCheck));
}

// ---- Rows --------------------------------------------------------------------

QTreeWidgetItem *frmDetails::addRow(const QStringList &cells)
{
    // Cells beyond the 18th are dropped and missing cells stay empty. When sorting is on, the
    // whole list is re-sorted so the new row lands in order.
    auto *row = new QTreeWidgetItem(cells.mid(0, Cols::kCount));
    ListView1->addTopLevelItem(row);
    applySort();
    return row;
}

// Takes a 1-based column. The list is re-sorted only when the changed cell lies in the sort
// column.
void frmDetails::setCell(QTreeWidgetItem *row, int column, const QString &text)
{
    row->setText(column - 1, text);
    if (m_sort.sorted && column - 1 == m_sort.key)
        applySort();
}

void frmDetails::setCellColor(QTreeWidgetItem *row, int column, quint32 color)
{
    row->setForeground(column - 1, QBrush(fromColorValue(color)));
}

// A cell with no brush of its own reads as 0, the same value as black.
quint32 frmDetails::cellColor(const QTreeWidgetItem *row, int column)
{
    const QBrush brush = row->foreground(column - 1);
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QColor c = brush.color();
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// Every column gets the tooltip, so pointing at any cell shows it. ListView1_ItemClick reads the
// copy in the first column.
void frmDetails::setRowToolTip(QTreeWidgetItem *row, const QString &text)
{
    for (int c = 0; c < Cols::kCount; ++c)
        row->setToolTip(c, text);
}

// "Save Settings" of the sound window writes every setting at once.
void frmDetails::saveSettings()
{
    // This presses the sound window's Command1, so the window must exist through Forms::player().
    Press(Forms::player()->Command1);
}

// ---- Flashing ----------------------------------------------------------------

// Every row whose own text has colour from turns wholly to colour to, on the
// given background: the alarm cell and the cells of alarms that did not fire
// included.
void frmDetails::recolorRows(quint32 from, quint32 to, const QBrush &background)
{
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
        // Only the first column's colour decides whether a row matches. The whole row is then
        // repainted.
        QTreeWidgetItem *row = ListView1->topLevelItem(r);
        if (cellColor(row, 1) != from)
            continue;
        for (int c = 1; c <= Cols::kCount; ++c) {
            setCellColor(row, c, to);
            row->setBackground(c - 1, background);
        }
    }
}

QColor frmDetails::cellBackground(const QTreeWidgetItem *row, int column) const
{
    const QBrush own = row->background(column - 1);
    // A cell with no brush of its own shows the list's Base colour, which setupUi sets to white.
    return own.style() == Qt::NoBrush ? ListView1->palette().color(QPalette::Base) : own.color();
}

// Timer1 waits 2500 ms and then paints red rows maroon on pale yellow. Timer2 follows 100 ms
// later, restores red and restarts Timer1. Alarm rows therefore stay red and blink maroon briefly.
// A checked Red Color ends the cycle at the next tick.
void frmDetails::Timer1_Timer()
{
    if (redcolor->isChecked()) {
        Timer1->stop();
        Timer2->stop();
        return;
    }
    // The flashing only repaints: it takes no keyboard focus from the sheet.
    recolorRows(kRed, kMaroon, QBrush(fromColorValue(kPaleYellow)));
    Timer2->start();
    Timer1->stop();
    ListView1->viewport()->update();
}

void frmDetails::Timer2_Timer()
{
    // An empty QBrush removes the background, so cellBackground falls back to the list's Base
    // colour.
    recolorRows(kMaroon, kRed, QBrush());
    Timer1->start();
    Timer2->stop();
    ListView1->viewport()->update();
}

// The two Alarm entries are not grouped, so each handler sets both ticks to keep them opposite.
// The choice is saved at once as lblTimers.
void frmDetails::redcolor_Click()
{
    redcolor->setChecked(true);
    flashinglight->setChecked(false);
    Timer1->stop();
    Timer2->stop();
    AppSettings().lblTimers = QStringLiteral("OFF");
    saveSettings();
}

void frmDetails::flashinglight_Click()
{
    flashinglight->setChecked(true);
    redcolor->setChecked(false);
    // Both timers start here. Timer2 fires first and restarts Timer1, so the first flash comes 2.6
    // s after the click.
    Timer1->start();
    Timer2->start();
    AppSettings().lblTimers = QStringLiteral("ON");
    saveSettings();
}

// ---- Help --------------------------------------------------------------------

void frmDetails::sdh_Click()
{
    openHelpPage(QStringLiteral("/help/valquor/details.htm"));
}

void frmDetails::mh_Click()
{
    openHelpPage(QStringLiteral("/help/valquor/"));
}

// ---- Buttons -----------------------------------------------------------------

void frmDetails::Command2_Click()
{
    // The main window is shown before QueryUnload, so the question finds it visible and the unload
    // goes ahead without asking to exit.
    frmMain *main = Forms::main();
    main->show();
    if (QueryUnload())
        Forms::unload(this);
    Press(main->Command2);
}

void frmDetails::Command3_Click()
{
    Forms::main()->show();
    if (QueryUnload())
        Forms::unload(this);
}

void frmDetails::Command4_Click()
{
    // Only hides: the window stays loaded, and pressing main's Command7 opens the E-Alarm setup.
    hide();
    Press(Forms::main()->Command7);
}

void frmDetails::Command5_Click()
{
    frmMain *main = Forms::main();
    main->show();
    if (QueryUnload())
        Forms::unload(this);
    Press(main->Command5);
}

void frmDetails::Command6_Click()
{
    showMinimized();
}

void frmDetails::Command7_Click()
{
    Frame1->hide();
    saveSettings();
}

void frmDetails::Command10_Click()
{
    Press(Forms::main()->Command4);
}

void frmDetails::Command11_Click()
{
    // One question is enough: the unload stores the layout without asking
    // again, then the program ends.
    ExitValquor(ExitRecord::Keep, [this] { Forms::unload(this); });
}

// Answers true when the main window is loaded and visible. Otherwise it asks whether to exit and
// answers false, which makes closeEvent ignore the close.
bool frmDetails::QueryUnload()
{
    const frmMain *main = Forms::mainIfLoaded();
    if (main && main->isVisible())
        return true;
    // Yes ends the program: the unload steps never run.
    ExitValquor(ExitRecord::Write);
    return false;
}

void frmDetails::closeEvent(QCloseEvent *event)
{
    // A window that Forms no longer counts as loaded closes without asking again.
    if (!Forms::isLoaded(this)) {
        event->accept();
        return;
    }
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Forms::unload(this);
}

// ---- Indicators and rows -------------------------------------------------------

void frmDetails::imgDataStatus_Click()
{
    // The dialog repeats the tooltip that the refresh wrote. Its icon turns to a warning when no
    // stock had a last trade.
    const bool anyQuote = quoteCounts.withLastTrade > 0;
    MsgBox(imgDataStatus->toolTip(), anyQuote ? MsgIcon::Information : MsgIcon::Exclamation, MsgButtons::Ok,
           QStringLiteral("Internet connection and stock indicator"));
}

void frmDetails::imgstatus_Click()
{
    const bool anyQuote = quoteCounts.complete > 0;
    MsgBox(imgstatus->toolTip(), anyQuote ? MsgIcon::Information : MsgIcon::Exclamation, MsgButtons::Ok,
           QStringLiteral("Data Status Indicator"));
}

void frmDetails::ListView1_ItemClick(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // The status panel takes the row's tooltip. When that is empty, it falls back to the row's
    // name followed by " selected".
    sbStatusBar->setPanelText(1, row->toolTip(0));
    if (sbStatusBar->panelText(1).isEmpty())
        sbStatusBar->setPanelText(1, row->text(0) + QStringLiteral(" selected"));
}

void frmDetails::ListView1_DblClick()
{
    // Needs a current row that is also selected. A double click on empty space does nothing.
    QTreeWidgetItem *row = ListView1->currentItem();
    if (!row || !row->isSelected())
        return;
    const QString name = row->text(0);
    // Only a plain name can stand for a file of the Stocks folder.
    if (!AppFolder::isPlainFileName(name) || !FileExists(AppFolder::stocksFolder() + u'/' + name)) {
        MsgBox(QStringLiteral(" File for stock ") + name + QStringLiteral(" was not found!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral(" File Missing"));
        return;
    }
    // The editor is shown both before and after the modal notice. The name then goes into
    // txtStockName before cmdopenTT is pressed, and the matching List1 entry is selected by exact
    // text.
    frmNewStock *editor = Forms::newStock();
    editor->show();
    editor->activateWindow();
    MsgBox(name + QStringLiteral(" is selected for editing"), MsgIcon::Information);
    editor->show();
    editor->txtStockName->setText(name);
    Press(editor->cmdopenTT);
    editor->List1->update();
    const QList<QListWidgetItem *> found = editor->List1->findItems(editor->txtStockName->text(), Qt::MatchExactly);
    if (!found.isEmpty())
        editor->List1->setCurrentItem(found.first());
    editor->update();
    hide();
}

// ---- Layout --------------------------------------------------------------------

void frmDetails::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    // Form_Resize lays the controls out in twips before the new place is noted.
    Form_Resize();
    placeChanged();
}

void frmDetails::moveEvent(QMoveEvent *event)
{
    FormBase::moveEvent(event);
    placeChanged();
}

void frmDetails::placeChanged()
{
    // Nothing is saved before the first showing or while the window is maximised or minimised, so
    // only a normal-state geometry reaches windows.inf.
    if (m_centred && isVisible() && windowState() == Qt::WindowNoState)
        m_placeKeeper->start();
}

void frmDetails::rememberPlace()
{
    m_placeKeeper->stop();
    if (!m_centred || windowState() != Qt::WindowNoState)
        return;
    // The place is written only when it changed. m_placedAt follows only a successful save, so a
    // failed save is tried again at the next change.
    const QRect now(pos(), size());
    if (now != m_placedAt && WindowPlaces::save(kPlaceName, now))
        m_placedAt = now;
}

QSize frmDetails::sizeForAllColumns() const
{
    // Header length is the sum of all section widths. Both frame edges and a vertical scroll bar
    // are added to it. For example, a header of 900 px with a frame of 1 and a scroll bar of 16
    // needs 918 px; a list 800 px wide then makes the window 118 px wider. The window never
    // shrinks.
    const int needed = ListView1->header()->length() + 2 * ListView1->frameWidth()
                       + ListView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListView1);
    return {width() + qMax(0, needed - ListView1->width()), height()};
}

// Where the user left it; else wide enough for every visible column and
// centred; inside the screen either way.
void frmDetails::placeAtFirstShowing()
{
    const std::optional<QRect> stored = WindowPlaces::load(kPlaceName);
    if (stored) {
        resize(stored->size());
        move(stored->topLeft());
    } else {
        resize(sizeForAllColumns());
    }
    // fitOnScreen runs for a stored place too, so a place left on a screen that is now gone is
    // pulled back into view.
    fitOnScreen();
    if (!stored)
        centerOnScreen(this);
    // Recording the place already shown keeps the resize and move events of this showing from
    // writing it again.
    m_placedAt = QRect(pos(), size());
}

void frmDetails::Form_Resize()
{
    // W and H are the outer size in twips. With the designed client area of 6000 x 4950, W is 6240
    // and H is 5820, so the list becomes 5830 wide and 3045 high, and the hint row lands at 3240,
    // its designed top.
    const double W = twipsOf(width()) + kFrameWidth;
    const double H = twipsOf(height() - menuBar()->height()) + kFrameHeight;
    // A size the list cannot take (negative) is skipped; the others still run.
    if (W - 410 >= 0)
        m_listWidth = W - 410;
    if (H - 2775 >= 0)
        m_listHeight = H - 2775;
    place(ListView1, m_listLeft, m_listTop, m_listWidth, m_listHeight);
    m_command1Top = m_listHeight + m_listTop + 400;
    Command1->move(Command1->x(), tw(m_command1Top));
    m_command2Top = m_command1Top + 440;
    for (QPushButton *b : {Command2, Command3, Command4, Command5, Command6, Command10, Command11})
        b->move(b->x(), tw(m_command2Top));
    m_hintTop = H - 2580;
    lblActiveItem->move(lblActiveItem->x(), tw(m_hintTop));
    imgstatus->move(imgstatus->x(), tw(m_hintTop + 100));
    imgDataStatus->move(imgDataStatus->x(), tw(m_hintTop + 100));
}

void frmDetails::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Placement runs only on the first showing. Setting m_centred afterwards is what lets
    // placeChanged start saving.
    if (!m_centred) {
        placeAtFirstShowing();
        m_centred = true;
    }
}
