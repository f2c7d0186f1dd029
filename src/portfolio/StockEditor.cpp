/*
 * Edits the stock records kept as one file per stock name in the Stocks folder. buffer() and
 * setBuffer() map the form's boxes and checks to a StockRecord and back, and m_loaded keeps a
 * snapshot of the last load or save so unsaved edits can be detected. Actions drive each other by
 * pressing buttons: the list button loads the first stock, and a save selects the saved name,
 * which reads the file back. The menu and alarm buttons forward to the main menu window.
 * eventFilter supplies the hover text, warns when a field is entered before a name exists, and
 * checks number boxes when the user leaves them.
 */
#include "StockEditor.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "state/AlarmSwitch.h"
#include "ui/AlarmSwitchButton.h"
#include "ui/ExitValquor.h"
#include "ui/Art.h"
#include "ui/ClickLabel.h"
#include "ui/FormBase.h"
#include "ui/HelpIcon.h"
#include "ui/Forms.h"
#include "ui/PictureButton.h"
#include "ui/Press.h"
#include "ui/StatusPanels.h"
#include "ui/WindowHelpers.h"
#include "menu/MainMenuWindow.h"
#include "quotes/RefreshGuard.h"
#include "quotes/DetailsWindow.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"
#include "util/ProgramEnd.h"
#include "util/Values.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QScopedValueRollback>

#include <optional>
#include <utility>

namespace {

// Follows "Alarm N" in the hover text whenever that alarm's check is not unchecked.
const QString kReadyTail =
    QStringLiteral(" status ready. To enable/disable all alarms in ready status, click on the main menu alarm on/off button ");

// Only focus moved by mouse, Tab, Shift+Tab or a shortcut counts. Focus set by code or returned on
// window activation, for example after a message box closes, does not rerun the focus checks.
bool byUser(const QFocusEvent *e)
{
    switch (e->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

// Joins the refused characters with single spaces, so characters a and b give "a b" inside the
// message.
QString unusableNameMessage()
{
    QStringList characters;
    for (const QChar c : AppFolder::refusedNameCharacters())
        characters << QString(c);
    return QStringLiteral(" Stock Name can't be used as a file name. A name can't hold any of the characters ")
           + characters.join(u' ') + QStringLiteral(" and can't be . or ..");
}

} // namespace

StockEditor::StockEditor(QWidget *parent)
    : FormBase(parent)
{
    setupUi();
    // Taken after setupUi, so the form's starting values count as unedited.
    markUnedited();

    // Hint pictures from the main window's holders.
    const std::pair<QWidget *, const char *> hints[] = {
        {listButton, "listIcon"},       {newButton, "newIcon"},           {saveButton, "saveIcon"},
        {deleteButton, "deleteIcon"},    {deleteAllButton, "deleteAllIcon"},   {clearAllHighsButton, "clearAllHighsIcon"},
        {mainMenuButton, "mainMenuIcon"},  {detailsButton, "detailsIcon"},     {setupAlarmButton, "setupAlarmIcon"},
        {eAlarmSetupButton, "setupEAlarmIcon"}, {hideButton, "hideIcon"},      {exitButton, "exitIcon"},
        {nameBox, "editStocksIcon"}, {symbolBox, "editStocksIcon"}, {pricePaidBox, "editStocksIcon"},
        {noteBox, "editStocksIcon"}, {floorBox, "setupAlarmIcon"},  {ceilingBox, "setupAlarmIcon"},
        {trailingStopBox, "setupAlarmIcon"}, {gainBox, "setupAlarmIcon"}, {stockList, "listIcon"},
    };
    // Each hint picture is made when the pointer arrives, not once here.
    for (const auto &[target, holder] : hints)
        showHintOver(target, hintIcon, [holder] { return Art::hintIcon(holder); });
    // The icon follows the switch state at hover time, so it matches after the alarm is switched
    // elsewhere.
    showHintOver(alarmSwitchButton, hintIcon, [this] {
        return Art::hintIcon(alarmSwitch().isOn() ? "alarmOnIcon" : "alarmOffIcon");
    });

    connect(loadStockButton, &QPushButton::clicked, this, &StockEditor::loadStock);
    connect(saveButton, &QPushButton::clicked, this, &StockEditor::saveStock);
    connect(clearAllHighsButton, &QPushButton::clicked, this, &StockEditor::clearAllHighs);
    connect(listButton, &QPushButton::clicked, this, &StockEditor::listStocks);
    connect(newButton, &QPushButton::clicked, this, &StockEditor::startNewStock);
    connect(deleteButton, &QPushButton::clicked, this, &StockEditor::deleteStock);
    connect(deleteAllButton, &QPushButton::clicked, this, &StockEditor::deleteAllStocks);
    connect(mainMenuButton, &QPushButton::clicked, this, &StockEditor::showMainMenu);
    connect(setupAlarmButton, &QPushButton::clicked, this, &StockEditor::openSoundWindow);
    connect(detailsButton, &QPushButton::clicked, this, &StockEditor::showDetails);
    connect(eAlarmSetupButton, &QPushButton::clicked, this, &StockEditor::openEAlarmSetup);
    connect(hideButton, &QPushButton::clicked, this, &StockEditor::minimise);
    connect(exitButton, &QPushButton::clicked, this, &StockEditor::askExit);
    // The alarm switch lives on the main menu; this button only presses it.
    followAlarmSwitch(alarmSwitchButton);
    connect(alarmSwitchButton, &QPushButton::clicked, this, [] { Press(Forms::mainMenu()->alarmSwitchButton); });
    connect(helpIcon, &ClickLabel::clicked, this, &StockEditor::showHelp);
    // The help key takes the same path as a mouse click on the icon.
    setHelpKey([this] { helpIcon->click(); });
    connect(stockList, &QListWidget::itemClicked, this, &StockEditor::loadSelectedStock);
    connect(stockList, &QListWidget::itemDoubleClicked, this, &StockEditor::showStockDetails);
    for (QLineEdit *box : {pricePaidBox, floorBox, ceilingBox, trailingStopBox, gainBox}) {
        // Reacts only to typing (textEdited), not to setText. A lone "." becomes "0" after the
        // message.
        connect(box, &QLineEdit::textEdited, this, [box](const QString &text) {
            if (text != u".")
                return;
            MsgBox(QStringLiteral("To enter the value smaller then one, first enter zero, then dot and then "
                                  "value: (0.01)"),
                   MsgIcon::Information);
            box->setText(QStringLiteral("0"));
        });
    }
}

void StockEditor::load()
{
    // Fills the list and, through it, loads the first stock.
    Press(listButton);
    placeAtMainWindow();
}

void StockEditor::activated()
{
    if (MainMenuWindow *m = Forms::mainMenuIfLoaded()) {
        // Copies the caption and colour of the main menu's switch, which may have changed while
        // this window was away.
        alarmSwitchButton->setText(m->alarmSwitchButton->text());
        setBackColor(alarmSwitchButton, backColor(m->alarmSwitchButton));
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    placeAtMainWindow();
    // Coming back to the editor (after an alarm, say) must not load the
    // first stock over what the user typed and has not saved: the list is
    // made anew, the boxes, selection and focus stay.
    std::optional<UserEdits> edits;
    if (isVisible() && hasUnsavedEdits())
        edits = setAsideEdits();
    Press(listButton);
    Press(listButton);
    if (edits)
        putBackEdits(*edits);
    // Only the exact text "1" shows the high strip. The help icon moves down to 480 below the
    // strip, or back to the top when the strip is hidden.
    const bool highTools = AppSettings().showHighControls == u"1";
    highStrip->setVisible(highTools);
    helpIcon->move(helpIcon->x(), highTools ? tw(480) : 0);
}

void StockEditor::unloading()
{
    // Closing the editor brings back the main menu with panel 1 reset.
    if (MainMenuWindow *m = Forms::mainMenuIfLoaded()) {
        m->show();
        m->statusPanels->setPanelText(1, QStringLiteral("Ready"));
    }
}

void StockEditor::placeAtMainWindow()
{
    if (MainMenuWindow *m = Forms::mainMenuIfLoaded()) {
        move(m->pos());
        keepInsideScreen(this); // it is a little taller than the main menu
    }
}

QLineEdit *StockEditor::valueBoxOf(QCheckBox *box) const
{
    // Pairs each alarm check with its value box. Any other widget gives nullptr, which lets
    // callers use the result as a test.
    return box == floorOnBox ? floorBox : box == ceilingOnBox ? ceilingBox : box == trailingStopOnBox ? trailingStopBox
                                                    : box == gainOnBox ? gainBox : nullptr;
}

QCheckBox *StockEditor::checkOf(QLineEdit *valueBox) const
{
    return valueBox == floorBox ? floorOnBox : valueBox == ceilingBox ? ceilingOnBox : valueBox == trailingStopBox ? trailingStopOnBox
                                                                : valueBox == gainBox ? gainOnBox : nullptr;
}

// An empty result tells eventFilter to keep the previous hover line. A partially checked alarm
// counts as ready.
QString StockEditor::hoverText(QWidget *w) const
{
    const auto ready = [](const QCheckBox *c) { return c->checkState() != Qt::Unchecked; };
    if (w == nameBox)
        return QStringLiteral("Enter here any name you want with maximum of 20 characters to name the stock "
                              "you wish to monitor ");
    if (w == symbolBox)
        return QStringLiteral("Enter stock symbol here. Symbol must be exact or ") + kAppTitle
               + QStringLiteral(" can't retrieve the data");
    if (w == pricePaidBox)
        return QStringLiteral("Enter price you paid for the stock here. This price is relevant for alarms 3 "
                              "and 4. See the Help for further information");
    if (w == noteBox)
        return QStringLiteral("You can enter some note about your stock in here.");
    if (w == trailingStopBox)
        return ready(trailingStopOnBox) ? QStringLiteral("Alarm 1") + kReadyTail
                             : QStringLiteral("Alarm 1 status not ready. Alerts you when the Trailing Stop has "
                                              "been hit.(% decrease of your choosing).To get this alarm ready "
                                              "enter value and check the alarm.");
    if (w == gainBox)
        return ready(gainOnBox) ? QStringLiteral("Alarm 2") + kReadyTail
                             : QStringLiteral("Alarm 2 status not ready.  % increase of your choosing above the "
                                              "Price Paid. To get this alarm ready enter some value and check "
                                              "on the alarm.");
    if (w == floorBox)
        return ready(floorOnBox) ? QStringLiteral("Alarm3") + kReadyTail
                             : QStringLiteral("Alarm 3 status not ready. A dollar amount of your choosing below "
                                              "the Price Paid. This gives you a Stop Loss. To get alarm ready "
                                              "enter value and check the alarm.");
    if (w == ceilingBox)
        return ready(ceilingOnBox) ? QStringLiteral("Alarm 4") + kReadyTail
                             : QStringLiteral("Alarm 4 status not ready: :  A dollar amount of your choosing "
                                              "above the Price Paid. To get this alarm in ready status enter "
                                              "some value and check on the alarm.");
    if (w == stockList)
        return QStringLiteral("This is the list of saved stocks that will be monitored for changes when the "
                              "alarm is triggered. Click on name to select alarm for edit or deletion");
    if (w == deleteAllButton)
        return QStringLiteral("Delete all stocks. To retrieve deleted files, use recycle bin restore command. "
                              "To delete one file only, select the stock name in the list and click delete "
                              "button ");
    if (w == helpIcon)
        return QStringLiteral("Click here to display Edit Stocks Help Topic");
    return {};
}

bool StockEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Enter sets the hover line. A mouse move over the bare content clears the line and the hint
    // picture, so moving off a control empties them.
    auto *w = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        if (const QString text = hoverText(w); !text.isEmpty())
            hoverLine->setText(text);
        if (w == helpIcon)
            hintIcon->clear();
        break;
    case QEvent::KeyPress: {
        // Return on a stock of the list loads it, as a click does.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (w == stockList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            loadSelectedStock();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (w == content()) {
            hoverLine->clear();
            hintIcon->clear();
        }
        break;
    case QEvent::FocusIn: {
        // Covers the symbol, price and note boxes, the clear-high check, every check box, and the
        // four alarm value boxes (checkOf is non-null only for those). nameBox is left out, so
        // sending focus back to it cannot warn again.
        const bool guarded = w == symbolBox || w == pricePaidBox || w == noteBox || w == clearHighBox
                             || qobject_cast<QCheckBox *>(w) || checkOf(qobject_cast<QLineEdit *>(w));
        if (guarded && byUser(static_cast<QFocusEvent *>(event)) && nameBox->text().isEmpty()) {
            stockList->show();
            MsgBox(QStringLiteral("To create a new stock, enter name, symbol and the price you paid, then save. "
                                  "To edit stock, select its name from the stock list."));
            nameBox->setFocus();
        }
        break;
    }
    case QEvent::FocusOut: {
        // Code that moves focus, such as value->setFocus below, triggers no checks.
        if (!byUser(static_cast<QFocusEvent *>(event)))
            break;
        // Only the price box and the four alarm value boxes are number checked.
        if (auto *box = qobject_cast<QLineEdit *>(w); box && (box == pricePaidBox || checkOf(box)))
            leaveNumberBox(box);
        auto *check = qobject_cast<QCheckBox *>(w);
        // Only the exact text "0" refuses an armed alarm.
        if (QLineEdit *value = check ? valueBoxOf(check) : nullptr;
            value && check->checkState() != Qt::Unchecked && value->text() == u"0") {
            // Arming an alarm needs a value; "0.00" is taken as one.
            MsgBox(QStringLiteral("To enable Alarm, set it's value to more then zero:"), MsgIcon::Critical);
            check->setCheckState(Qt::Unchecked);
            value->setFocus();
        }
        break;
    }
    default:
        break;
    }
    return FormBase::eventFilter(watched, event);
}

// An alarm box holding "0" loses its check first. A value that Values::toNumber accepts within
// 0..99999999 then stays. For "abc" the box becomes "0" and its check is cleared. For "100000000"
// the box becomes "0" but the check keeps its state, because the text was a number.
void StockEditor::leaveNumberBox(QLineEdit *box)
{
    QCheckBox *check = checkOf(box);
    if (check && box->text() == u"0")
        check->setCheckState(Qt::Unchecked);
    bool isNumber = false;
    const double v = Values::toNumber(box->text(), &isNumber);
    if (isNumber && v >= 0 && v <= 99999999)
        return;
    MsgBox(QStringLiteral(" Please enter numerical value only."), MsgIcon::Critical);
    box->setText(QStringLiteral("0"));
    box->setFocus();
    if (check && !isNumber)
        check->setCheckState(Qt::Unchecked);
}

void StockEditor::listStocks()
{
    stockList->show();
    stockList->clear();
    const QString folder = AppFolder::stocksFolder();
    // With no Stocks folder the list stays empty and the boxes keep their text.
    if (!DirExists(folder))
        return;
    stockList->addItems(GetFolderFiles(folder));
    // With files present, the first name is loaded. With none, nameBox is emptied and loadStock
    // only focuses it.
    nameBox->setText(stockList->count() > 0 ? stockList->item(0)->text() : QString());
    if (stockList->count() > 0)
        stockList->setCurrentRow(0);
    Press(loadStockButton);
}

void StockEditor::clearFields()
{
    nameBox->clear();
    symbolBox->clear();
    // Defaults for a new stock, marked as unedited, so a blank new stock has no unsaved edits.
    pricePaidBox->setText(QStringLiteral("0.00"));
    for (QLineEdit *box : {floorBox, ceilingBox, trailingStopBox, gainBox})
        box->setText(QStringLiteral("0"));
    for (QCheckBox *check : {floorOnBox, ceilingOnBox, trailingStopOnBox, gainOnBox, clearHighBox})
        check->setCheckState(Qt::Unchecked);
    noteBox->setPlainText(QStringLiteral("New Stock"));
    highLabel->setText(QStringLiteral("0"));
    markUnedited();
}

void StockEditor::startNewStock()
{
    clearFields();
    // With the list hidden, saveStock and deleteStock skip rebuilding it.
    stockList->hide();
    nameBox->setFocus();
}

void StockEditor::loadSelectedStock()
{
    // Does nothing when no row is current.
    if (const QListWidgetItem *item = stockList->currentItem()) {
        nameBox->setText(item->text());
        Press(loadStockButton);
    }
}

void StockEditor::showStockDetails()
{
    const QString name = nameBox->text();
    if (name.isEmpty())
        return;
    DetailsWindow *details = Forms::details();
    details->show();
    // An empty spreadsheet is refreshed first, so the search below has rows to look at.
    if (details->spreadsheet->topLevelItemCount() == 0)
        Press(details->refreshButton);
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < details->spreadsheet->topLevelItemCount() && !row; ++i) {
        QTreeWidgetItem *candidate = details->spreadsheet->topLevelItem(i);
        // Takes the first row whose first column begins with the name, ignoring case; "Gold"
        // matches "GOLDEN FIELDS".
        if (candidate->text(0).startsWith(name, Qt::CaseInsensitive))
            row = candidate;
    }
    if (!row) {
        MsgBox(name + QStringLiteral(" don't exist in the detail spreadsheet"), MsgIcon::Critical);
        return;
    }
    details->spreadsheet->scrollToItem(row);
    details->spreadsheet->setCurrentItem(row);
    hide();
    MsgBox(name + QStringLiteral(" selected for detail view"), MsgIcon::Information);
}

void StockEditor::selectFirstEntry()
{
    if (stockList->count() == 0)
        return;
    stockList->setCurrentRow(0);
    loadSelectedStock();
}

void StockEditor::switchAlarmOffWhenNoStockLeft()
{
    const QListWidgetItem *current = stockList->currentItem();
    // The alarm stays on while any named stock is current. With an empty list, or a current row
    // without text, the alarm is switched off, its picture removed and the check count reset.
    if (current && !current->text().isEmpty())
        return;
    MainMenuWindow *m = Forms::mainMenu();
    m->switchAlarmOff();
    m->alarmSwitchButton->setPicture(QPixmap());
    AlarmState().checkTicks = 0;
}

void StockEditor::deleteStock()
{
    const QString name = nameBox->text();
    // Without a name nothing is deleted; the list is rebuilt instead.
    if (name.isEmpty()) {
        MsgBox(QStringLiteral(" Please select Stock Name "));
        Press(listButton);
        return;
    }
    QDir().mkpath(AppFolder::stocksFolder());
    // A name with no file only clears the name, symbol and price.
    if (!StockFile::exists(name)) {
        nameBox->clear();
        symbolBox->clear();
        pricePaidBox->setText(QStringLiteral("0.00"));
        markUnedited();
        return;
    }
    RecycleDelete(StockFile::pathFor(name));
    // The file is gone now, so this load clears the boxes.
    Press(loadStockButton);
    if (!stockList->isHidden()) {
        stockList->clear();
        stockList->addItems(GetFolderFiles(AppFolder::stocksFolder()));
    }
    for (QLineEdit *box : {nameBox, symbolBox, pricePaidBox, floorBox, ceilingBox, trailingStopBox, gainBox})
        box->clear();
    for (QCheckBox *check : {floorOnBox, ceilingOnBox, trailingStopOnBox, gainOnBox})
        check->setCheckState(Qt::Unchecked);
    highLabel->setText(QStringLiteral("0"));
    markUnedited();
    // Moves to the first remaining stock, if any, before deciding whether the alarm must go off.
    selectFirstEntry();
    switchAlarmOffWhenNoStockLeft();
}

void StockEditor::deleteAllStocks()
{
    if (stockList->count() == 0) {
        MsgBox(QStringLiteral("Stock List is Empty"));
        return;
    }
    // Every file of the folder goes to the recycle bin, not only the listed ones.
    RecycleDelete(AppFolder::stocksFolder() + QStringLiteral("/*.*"));
    Press(listButton);
    clearFields();
    repaint();
    stockList->clear();
    Press(listButton);
    Press(newButton);
    selectFirstEntry();
    switchAlarmOffWhenNoStockLeft();
}

void StockEditor::showMainMenu()
{
    Forms::mainMenu()->show();
    Forms::unload(this);
}

void StockEditor::openSoundWindow()
{
    MainMenuWindow *m = Forms::mainMenu();
    // The main menu is shown and the editor unloaded before the sound window opens from the menu's
    // own button.
    showMainMenu();
    Press(m->setupAlarmButton);
}

void StockEditor::showDetails()
{
    MainMenuWindow *m = Forms::mainMenu();
    showMainMenu();
    Press(m->detailsButton);
}

void StockEditor::openEAlarmSetup()
{
    // The editor is only hidden, not unloaded, while the e-alarm setup opens.
    hide();
    Press(Forms::mainMenu()->eAlarmSetupButton);
}

void StockEditor::minimise()
{
    showMinimized();
}

void StockEditor::askExit()
{
    ExitValquor(ExitRecord::Keep);
}

void StockEditor::showHelp()
{
    openHelpPage(QStringLiteral("/help/valquor/editstocks.htm"));
}

void StockEditor::closeEvent(QCloseEvent *event)
{
    // While the main menu is visible, closing only unloads the editor. Otherwise the close is
    // ignored here and ExitValquor handles ending the program.
    MainMenuWindow *m = Forms::mainMenuIfLoaded();
    if (m && m->isVisible()) {
        Forms::unload(this);
        return;
    }
    event->ignore();
    ExitValquor(ExitRecord::Write);
}

namespace {

int checkValue(const QCheckBox *box)
{
    // Stored as 0 unchecked, 1 checked, 2 partly checked.
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox *box, int value)
{
    // The inverse of checkValue; any other number, such as 5, gives Unchecked.
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace

StockRecord StockEditor::buffer() const
{
    StockRecord r;
    r.StockName = nameBox->text();
    r.Symbol = symbolBox->text();
    r.PricePaid = pricePaidBox->text();
    r.DollarDecrease = floorBox->text();
    r.DollarDecreaseOn = checkValue(floorOnBox);
    r.DollarIncrease = ceilingBox->text();
    r.DollarIncreaseOn = checkValue(ceilingOnBox);
    r.PercentDecrease = trailingStopBox->text();
    r.PercentDecreaseOn = checkValue(trailingStopOnBox);
    r.PercentIncrease = gainBox->text();
    r.PercentIncreaseOn = checkValue(gainOnBox);
    r.MaxHigh = highLabel->text();
    // Line breaks are written as CR LF, so "a\nb" is stored as "a\r\nb". setBuffer turns them
    // back.
    r.Note = noteBox->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return r;
}

void StockEditor::setBuffer(const StockRecord &r)
{
    nameBox->setText(r.StockName);
    symbolBox->setText(r.Symbol);
    pricePaidBox->setText(r.PricePaid);
    floorBox->setText(r.DollarDecrease);
    setCheckValue(floorOnBox, r.DollarDecreaseOn);
    ceilingBox->setText(r.DollarIncrease);
    setCheckValue(ceilingOnBox, r.DollarIncreaseOn);
    trailingStopBox->setText(r.PercentDecrease);
    setCheckValue(trailingStopOnBox, r.PercentDecreaseOn);
    gainBox->setText(r.PercentIncrease);
    setCheckValue(gainOnBox, r.PercentIncreaseOn);
    highLabel->setText(r.MaxHigh);
    QString note = r.Note;
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // setPlainText would move the cursor to the start and clear the undo history, so an unchanged
    // note is left alone.
    if (noteBox->toPlainText() != note)
        noteBox->setPlainText(note);
}

void StockEditor::loadStock()
{
    // Loading needs a name; without one only the focus moves.
    if (nameBox->text().isEmpty()) {
        nameBox->setFocus();
        return;
    }
    QDir().mkpath(AppFolder::stocksFolder());
    StockRecord r = buffer();
    // A name with no file clears the main boxes and counts as unedited.
    if (!StockFile::exists(r.StockName)) {
        nameBox->clear();
        symbolBox->clear();
        pricePaidBox->setText(QStringLiteral("0.00"));
        floorBox->setText(QStringLiteral("0"));
        markUnedited();
        return;
    }
    // If the read fails, the boxes keep their text but are still marked as unedited.
    if (StockFile::read(r.StockName, &r))
        setBuffer(r);
    markUnedited();
}

void StockEditor::markUnedited()
{
    m_loaded = buffer();
}

bool StockEditor::hasUnsavedEdits() const
{
    StockRecord now = buffer();
    // The high is copied over before comparing, so a changed high alone never counts as an unsaved
    // edit.
    now.MaxHigh = m_loaded.MaxHigh;
    return now != m_loaded;
}

void StockEditor::saveStock()
{
    const QString note = noteBox->toPlainText();
    if (note.isEmpty() || note == u"0")
        noteBox->setPlainText(QStringLiteral("New Stock"));

    // The field checks and their messages apply only to a visible editor.
    if (isVisible()) {
        const auto refuse = [](QLineEdit *box, const QString &text) {
            MsgBox(text);
            box->setFocus();
        };
        if (nameBox->text().isEmpty())
            return refuse(nameBox, QStringLiteral(" Stock Name can't be empty"));
        // The name is the file's name in Stocks. A refresh only saves names
        // it found there, so it has nothing to say here.
        if (!AppFolder::isPlainFileName(nameBox->text()) && !RefreshGuard::running())
            return refuse(nameBox, unusableNameMessage());
        if (symbolBox->text().isEmpty())
            return refuse(symbolBox, QStringLiteral(" Stock Symbol can't be empty"));
        if (pricePaidBox->text().isEmpty())
            return refuse(pricePaidBox, QStringLiteral(" Stock Price can't be empty"));
        // Compared as text, as it always was: ".5" and "-3" are refused,
        // "0.5" passes.
        if (pricePaidBox->text().compare(QStringLiteral("0.00")) <= 0)
            return refuse(pricePaidBox, QStringLiteral(" Stock Price can't be empty or less then zero"));
    }

    // Empty alarm values are saved as "0".
    for (QLineEdit *box : {floorBox, ceilingBox, trailingStopBox, gainBox}) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    }

    QDir().mkpath(AppFolder::stocksFolder());
    const QString name = nameBox->text();
    // A name that cannot name a file of its own in Stocks is never written.
    if (!StockFile::pathFor(name).isEmpty()) {
        if (!StockFile::exists(name)) {
            // With 50 or more files already present, a new name is not written and no message is
            // shown. Existing stocks can still be saved.
            if (CountStockFiles(AppFolder::stocksFolder()) > 49)
                return;
            // A stock saved for the first time starts with a high of 0.
            highLabel->setText(QStringLiteral("0"));
        }
        // A checked clear-high box zeroes the high on each save, except inside saveKeepingHigh.
        if (clearHighBox->checkState() == Qt::Checked && !m_keepHigh)
            highLabel->setText(QStringLiteral("0"));
        // A save the user asked for must not fail unseen; the walk of a
        // refresh saves hidden and simply tries again next time.
        if (StockFile::write(buffer()))
            markUnedited();
        else if (isVisible())
            MsgBox(QStringLiteral("Valquor was unable to save the stock file."), MsgIcon::Critical);
    }

    // The list is rebuilt only when shown, so a new name appears in it.
    if (!stockList->isHidden()) {
        stockList->clear();
        stockList->addItems(GetFolderFiles(AppFolder::stocksFolder()));
    }
    // Selecting the saved name acts as a click on it: the stock is read
    // back from its file.
    const QList<QListWidgetItem *> found = stockList->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        stockList->setCurrentItem(found.first());
        loadSelectedStock();
    }
}

StockEditor::UserEdits StockEditor::setAsideEdits() const
{
    UserEdits e;
    e.buffer = buffer();
    // Along with the record, keeps the list's visibility and selection, the focused widget with
    // its cursor, and the window state without the active flag.
    e.clearHigh = clearHighBox->isChecked();
    e.listShown = !stockList->isHidden();
    if (const QListWidgetItem *item = stockList->currentItem())
        e.selected = item->text();
    e.focus = focusWidget();
    if (const auto *box = qobject_cast<const QLineEdit *>(e.focus.data()))
        e.cursor = box->cursorPosition();
    else if (e.focus == noteBox)
        e.cursor = noteBox->textCursor().position();
    e.state = windowState() & ~Qt::WindowActive;
    // m_loaded is kept too, so after the list reload the restored edits still count as unsaved.
    e.loaded = m_loaded;
    return e;
}

void StockEditor::putBackEdits(const UserEdits &e)
{
    StockRecord r = e.buffer;
    StockRecord stored;
    // The high comes from the file, since it may have changed while the edits were set aside. The
    // typed fields stay as they were.
    if (StockFile::exists(r.StockName) && StockFile::read(r.StockName, &stored))
        r.MaxHigh = stored.MaxHigh;
    setBuffer(r);
    m_loaded = e.loaded;
    clearHighBox->setChecked(e.clearHigh);
    stockList->setVisible(e.listShown);
    // Only the selection: a click would load the stock over the edits.
    const QList<QListWidgetItem *> found = stockList->findItems(e.selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (e.selected.isEmpty() || found.isEmpty())
        stockList->setCurrentRow(-1);
    else
        stockList->setCurrentItem(found.first());
    // The window state is set only when it differs, to avoid a needless state change.
    if ((windowState() & ~Qt::WindowActive) != e.state)
        setWindowState(e.state);
    show();
    if (e.focus) {
        // OtherFocusReason keeps byUser false, so restoring focus triggers no warnings.
        e.focus->setFocus(Qt::OtherFocusReason);
        if (auto *box = qobject_cast<QLineEdit *>(e.focus.data()); box && e.cursor >= 0)
            box->setCursorPosition(e.cursor);
        else if (e.focus == noteBox && e.cursor >= 0) {
            QTextCursor c = noteBox->textCursor();
            // Clamped below characterCount(), which counts the document's closing paragraph
            // separator; a note shortened by the high refresh cannot take the cursor past its end.
            c.setPosition(qMin(e.cursor, noteBox->document()->characterCount() - 1));
            noteBox->setTextCursor(c);
        }
    }
}

void StockEditor::saveKeepingHigh()
{
    // m_keepHigh is true only during this save and is restored when the scope ends.
    const QScopedValueRollback keep(m_keepHigh, true);
    Press(saveButton);
}

void StockEditor::clearAllHighs()
{
    // The confirmation is asked only when the editor is visible.
    if (isVisible()
        && MsgBox(QStringLiteral("Set all Stocks HIGH to Zero?"), MsgIcon::None, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    // The window is disabled during the walk and enabled again on each exit path.
    setEnabled(false);
    statusPanels->setPanelText(1, QStringLiteral("Clear ALL Stocks HIGH"));
    stockList->show();
    stockList->clear();
    const QString folder = AppFolder::stocksFolder();
    if (!DirExists(folder)) {
        statusPanels->setPanelText(1, QStringLiteral("Edit Stocks Menu"));
        setEnabled(true);
        return;
    }
    const QStringList names = GetFolderFiles(folder);
    stockList->addItems(names);
    if (names.isEmpty()) {
        MsgBox(QStringLiteral("Your Stock List is empty"));
        setEnabled(true);
        return;
    }
    // For each file the stock is loaded, its high set to "0" and the stock saved. The visible save
    // runs the usual field checks, and m_keepHigh is false here.
    for (const QString &name : names) {
        nameBox->setText(name);
        Press(loadStockButton);
        highLabel->setText(QStringLiteral("0"));
        statusPanels->setPanelText(1, QStringLiteral("Now Clear ") + name + QStringLiteral(" HIGH"));
        Press(saveButton);
    }
    statusPanels->setPanelText(1, QStringLiteral("Edit Stocks Menu"));
    setEnabled(true);
}
