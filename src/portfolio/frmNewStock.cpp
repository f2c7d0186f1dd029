/*
 * Edit Stocks window: lists the files of the Stocks folder, shows one stock's fields in line edits
 * and tri-state check boxes, and saves, deletes or clears them through StockFile. Pressing
 * cmdopenTT runs LoadStock, which reads the file named in txtStockName into the boxes; list clicks
 * and cmdList end by pressing it, so after them the boxes show what is on disk. buffer and
 * setBuffer move a whole StockRecord between record and widgets, and m_loaded keeps the record as
 * last loaded or saved so hasUnsavedEdits can tell when something has been typed. The event filter
 * supplies hover help, Return-to-load, the empty-name focus guard and the number checks made on
 * leaving value boxes.
 */
#include "frmNewStock.h"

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
#include "menu/frmMain.h"
#include "quotes/RefreshGuard.h"
#include "quotes/frmDetails.h"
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

// Shared ending of the hover text of an alarm whose check box is not unchecked.
const QString kReadyTail =
    QStringLiteral(" status ready. To enable/disable all alarms in ready status, click on the main menu alarm on/off button ");

// Only focus moved by mouse, Tab, Backtab or a shortcut counts. setFocus() from code uses
// Qt::OtherFocusReason, so the guards in eventFilter never respond to focus this form moves
// itself, such as the focus put back by putBackEdits or by refuse in SaveStock.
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

// The characters come from AppFolder::refusedNameCharacters, joined with spaces.
QString unusableNameMessage()
{
    QStringList characters;
    for (const QChar c : AppFolder::refusedNameCharacters())
        characters << QString(c);
    return QStringLiteral(" Stock Name can't be used as a file name. A name can't hold any of the characters ")
           + characters.join(u' ') + QStringLiteral(" and can't be . or ..");
}

} // namespace

frmNewStock::frmNewStock(QWidget *parent)
    : FormBase(parent)
{
    // Taking m_loaded right after the widgets exist makes the form start with no unsaved edits.
    setupUi();
    markUnedited();

    // Hint pictures from the main window's holders.
    const std::pair<QWidget *, const char *> hints[] = {
        {cmdList, "lblList"},       {cmdNew, "lblNew"},           {Command1, "lblSave"},
        {Command2, "lblDelete"},    {Command9, "lblDeleteAll"},   {Command8, "lblAllMaxHigh"},
        {Command3, "lblMainMenu"},  {Command6, "lblDetails"},     {Command4, "lblSetupAlarm"},
        {Command7, "lblsetupealarm"}, {Command5, "lblHide"},      {Command11, "lblExit"},
        {txtStockName, "lblEditStocks"}, {txtSymbol, "lblEditStocks"}, {txtPrice, "lblEditStocks"},
        {txtNote, "lblEditStocks"}, {txtAlarm, "lblSetupAlarm"},  {txtAlarm2, "lblSetupAlarm"},
        {txtAlarm3, "lblSetupAlarm"}, {txtAlarm4, "lblSetupAlarm"}, {List1, "lblList"},
    };
    // Each target shows its holder's icon in lblActiveItem; the edit boxes share lblEditStocks and
    // the alarm boxes share lblSetupAlarm.
    for (const auto &[target, holder] : hints)
        showHintOver(target, lblActiveItem, [holder] { return Art::hintIcon(holder); });
    // The lambda reads the switch when it runs, so the icon follows the switch's state at that
    // moment rather than at construction.
    showHintOver(Command10, lblActiveItem, [this] {
        return Art::hintIcon(alarmSwitch().isOn() ? "lblAlarm1" : "lblAlarm2");
    });

    connect(cmdopenTT, &QPushButton::clicked, this, &frmNewStock::LoadStock);
    connect(Command1, &QPushButton::clicked, this, &frmNewStock::SaveStock);
    connect(Command8, &QPushButton::clicked, this, &frmNewStock::ClearAllHighs);
    connect(cmdList, &QPushButton::clicked, this, &frmNewStock::cmdList_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmNewStock::cmdNew_Click);
    connect(Command2, &QPushButton::clicked, this, &frmNewStock::Command2_Click);
    connect(Command9, &QPushButton::clicked, this, &frmNewStock::Command9_Click);
    connect(Command3, &QPushButton::clicked, this, &frmNewStock::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmNewStock::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &frmNewStock::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmNewStock::Command7_Click);
    connect(Command5, &QPushButton::clicked, this, &frmNewStock::Command5_Click);
    connect(Command11, &QPushButton::clicked, this, &frmNewStock::Command11_Click);
    // The alarm switch lives on the main menu; this button only presses it.
    followAlarmSwitch(Command10);
    connect(Command10, &QPushButton::clicked, this, [] { Press(Forms::main()->Command4); });
    connect(Image3, &ClickLabel::clicked, this, &frmNewStock::Image3_Click);
    setHelpKey([this] { Image3->click(); });
    connect(List1, &QListWidget::itemClicked, this, &frmNewStock::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmNewStock::List1_DblClick);
    // textEdited fires only on typing, not on setText, so resetting the box to "0" does not
    // re-enter this handler. Only a box whose whole text becomes "." is caught; typing "0" then
    // "." gives "0." and passes.
    for (QLineEdit *box : {txtPrice, txtAlarm, txtAlarm2, txtAlarm3, txtAlarm4}) {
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

void frmNewStock::Form_Load()
{
    // This press fills the list and loads its first stock before the window is placed.
    Press(cmdList);
    placeAtMainWindow();
}

void frmNewStock::Form_Activate()
{
    // Command10 copies the caption and colour of the main menu's alarm button, so both show the
    // same switch state.
    if (frmMain *m = Forms::mainIfLoaded()) {
        Command10->setText(m->Command4->text());
        setBackColor(Command10, backColor(m->Command4));
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    placeAtMainWindow();
    // Coming back to the editor (after an alarm, say) must not load the
    // first stock over what the user typed and has not saved: the list is
    // made anew, the boxes, selection and focus stay.
    std::optional<UserEdits> edits;
    // Edits are kept only when the window is already showing and differs from m_loaded apart from
    // the HIGH; otherwise the reload below simply shows the first stock.
    if (isVisible() && hasUnsavedEdits())
        edits = setAsideEdits();
    // Each press rebuilds the list and loads its first entry, so without the put-back the boxes
    // would end on that stock.
    Press(cmdList);
    Press(cmdList);
    if (edits)
        putBackEdits(*edits);
    // With lbl6 "1" the HIGH tools in Frame1 show and the help picture sits below them; otherwise
    // the frame hides and the picture moves to the top.
    const bool highTools = AppSettings().lbl6 == u"1";
    Frame1->setVisible(highTools);
    Image3->move(Image3->x(), highTools ? tw(480) : 0);
}

void frmNewStock::Form_Unload()
{
    // Closing the editor brings the main window back and sets its panel 1 to "Ready".
    if (frmMain *m = Forms::mainIfLoaded()) {
        m->show();
        m->sbStatusBar->setPanelText(1, QStringLiteral("Ready"));
    }
}

void frmNewStock::placeAtMainWindow()
{
    if (frmMain *m = Forms::mainIfLoaded()) {
        move(m->pos());
        keepInsideScreen(this); // it is a little taller than the main menu
    }
}

// Check1 to Check4 pair with txtAlarm to txtAlarm4 in that order; Check5 and any other widget give
// nullptr, which lets both helpers serve as membership tests in eventFilter.
QLineEdit *frmNewStock::valueBoxOf(QCheckBox *box) const
{
    return box == Check1 ? txtAlarm : box == Check2 ? txtAlarm2 : box == Check3 ? txtAlarm3
                                                    : box == Check4 ? txtAlarm4 : nullptr;
}

QCheckBox *frmNewStock::checkOf(QLineEdit *valueBox) const
{
    return valueBox == txtAlarm ? Check1 : valueBox == txtAlarm2 ? Check2 : valueBox == txtAlarm3 ? Check3
                                                                : valueBox == txtAlarm4 ? Check4 : nullptr;
}

// The alarm numbers in the texts are not the widget numbers: txtAlarm3 is Alarm 1, txtAlarm4 Alarm
// 2, txtAlarm Alarm 3 and txtAlarm2 Alarm 4. A partly checked box counts as ready. An empty answer
// leaves lblhelp as it was.
QString frmNewStock::hoverText(QWidget *w) const
{
    const auto ready = [](const QCheckBox *c) { return c->checkState() != Qt::Unchecked; };
    if (w == txtStockName)
        return QStringLiteral("Enter here any name you want with maximum of 20 characters to name the stock "
                              "you wish to monitor ");
    if (w == txtSymbol)
        return QStringLiteral("Enter stock symbol here. Symbol must be exact or ") + kAppTitle
               + QStringLiteral(" can't retrieve the data");
    if (w == txtPrice)
        return QStringLiteral("Enter price you paid for the stock here. This price is relevant for alarms 3 "
                              "and 4. See the Help for further information");
    if (w == txtNote)
        return QStringLiteral("You can enter some note about your stock in here.");
    if (w == txtAlarm3)
        return ready(Check3) ? QStringLiteral("Alarm 1") + kReadyTail
                             : QStringLiteral("Alarm 1 status not ready. Alerts you when the Trailing Stop has "
                                              "been hit.(% decrease of your choosing).To get this alarm ready "
                                              "enter value and check the alarm.");
    if (w == txtAlarm4)
        return ready(Check4) ? QStringLiteral("Alarm 2") + kReadyTail
                             : QStringLiteral("Alarm 2 status not ready.  % increase of your choosing above the "
                                              "Price Paid. To get this alarm ready enter some value and check "
                                              "on the alarm.");
    if (w == txtAlarm)
        return ready(Check1) ? QStringLiteral("Alarm3") + kReadyTail
                             : QStringLiteral("Alarm 3 status not ready. A dollar amount of your choosing below "
                                              "the Price Paid. This gives you a Stop Loss. To get alarm ready "
                                              "enter value and check the alarm.");
    if (w == txtAlarm2)
        return ready(Check2) ? QStringLiteral("Alarm 4") + kReadyTail
                             : QStringLiteral("Alarm 4 status not ready: :  A dollar amount of your choosing "
                                              "above the Price Paid. To get this alarm in ready status enter "
                                              "some value and check on the alarm.");
    if (w == List1)
        return QStringLiteral("This is the list of saved stocks that will be monitored for changes when the "
                              "alarm is triggered. Click on name to select alarm for edit or deletion");
    if (w == Command9)
        return QStringLiteral("Delete all stocks. To retrieve deleted files, use recycle bin restore command. "
                              "To delete one file only, select the stock name in the list and click delete "
                              "button ");
    if (w == Image3)
        return QStringLiteral("Click here to display Edit Stocks Help Topic");
    return {};
}

bool frmNewStock::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        if (const QString text = hoverText(w); !text.isEmpty())
            lblhelp->setText(text);
        // Image3 has no hint icon of its own, so the icon of the last hovered widget is cleared.
        if (w == Image3)
            lblActiveItem->clear();
        break;
    case QEvent::KeyPress: {
        // Return on a stock of the list loads it, as a click does.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so List1 does not also handle Return itself.
        if (w == List1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            List1_Click();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (w == content()) {
            lblhelp->clear();
            lblActiveItem->clear();
        }
        break;
    case QEvent::FocusIn: {
        // Every check box and each alarm value box (through checkOf) counts, besides symbol, price
        // and note. txtStockName is left out, since focus is sent back there, and that setFocus
        // uses Qt::OtherFocusReason, so it does not trigger this again.
        const bool guarded = w == txtSymbol || w == txtPrice || w == txtNote || w == Check5
                             || qobject_cast<QCheckBox *>(w) || checkOf(qobject_cast<QLineEdit *>(w));
        if (guarded && byUser(static_cast<QFocusEvent *>(event)) && txtStockName->text().isEmpty()) {
            List1->show();
            MsgBox(QStringLiteral("To create a new stock, enter name, symbol and the price you paid, then save. "
                                  "To edit stock, select its name from the stock list."));
            txtStockName->setFocus();
        }
        break;
    }
    case QEvent::FocusOut: {
        if (!byUser(static_cast<QFocusEvent *>(event)))
            break;
        // Leaving the price box or an alarm value box by user action checks its number; leaving it
        // by code does not.
        if (auto *box = qobject_cast<QLineEdit *>(w); box && (box == txtPrice || checkOf(box)))
            leaveNumberBox(box);
        auto *check = qobject_cast<QCheckBox *>(w);
        // Example: Check3 ticked while txtAlarm3 holds "0". Tabbing away shows the message,
        // unticks Check3 and moves focus into txtAlarm3.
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

// A value of exactly "0" disarms its alarm first. Then anything Values::toNumber accepts within
// 0..99999999 stays. Anything else is replaced by "0" with a message, and its alarm is disarmed
// only when the text was no number at all, so a number out of range keeps its check state.
void frmNewStock::leaveNumberBox(QLineEdit *box)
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

// A missing folder leaves the list empty and the boxes as they were. An empty folder clears the
// name, so the press of cmdopenTT only puts focus in the name box.
void frmNewStock::cmdList_Click()
{
    List1->show();
    List1->clear();
    const QString folder = AppFolder::stocksFolder();
    if (!DirExists(folder))
        return;
    List1->addItems(GetFolderFiles(folder));
    txtStockName->setText(List1->count() > 0 ? List1->item(0)->text() : QString());
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    Press(cmdopenTT);
}

// The values match StockRecord's defaults, Check5 is cleared too, and markUnedited then makes the
// blank form count as unedited.
void frmNewStock::clearFields()
{
    txtStockName->clear();
    txtSymbol->clear();
    txtPrice->setText(QStringLiteral("0.00"));
    for (QLineEdit *box : {txtAlarm, txtAlarm2, txtAlarm3, txtAlarm4})
        box->setText(QStringLiteral("0"));
    for (QCheckBox *check : {Check1, Check2, Check3, Check4, Check5})
        check->setCheckState(Qt::Unchecked);
    txtNote->setPlainText(QStringLiteral("New Stock"));
    lblMaxHigh->setText(QStringLiteral("0"));
    markUnedited();
}

void frmNewStock::cmdNew_Click()
{
    clearFields();
    List1->hide();
    txtStockName->setFocus();
}

void frmNewStock::List1_Click()
{
    if (const QListWidgetItem *item = List1->currentItem()) {
        txtStockName->setText(item->text());
        Press(cmdopenTT);
    }
}

// Opens the details window and selects the first row whose first column starts with the name,
// ignoring case: for "AB", a row "ABC" listed before "AB" is the one chosen. The window's Command1
// is pressed first when its table has no rows. On success this window hides.
void frmNewStock::List1_DblClick()
{
    const QString name = txtStockName->text();
    if (name.isEmpty())
        return;
    frmDetails *details = Forms::details();
    details->show();
    if (details->ListView1->topLevelItemCount() == 0)
        Press(details->Command1);
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < details->ListView1->topLevelItemCount() && !row; ++i) {
        QTreeWidgetItem *candidate = details->ListView1->topLevelItem(i);
        if (candidate->text(0).startsWith(name, Qt::CaseInsensitive))
            row = candidate;
    }
    if (!row) {
        MsgBox(name + QStringLiteral(" don't exist in the detail spreadsheet"), MsgIcon::Critical);
        return;
    }
    details->ListView1->scrollToItem(row);
    details->ListView1->setCurrentItem(row);
    hide();
    MsgBox(name + QStringLiteral(" selected for detail view"), MsgIcon::Information);
}

// Selecting row 0 and handling it as a click loads that stock; an empty list changes nothing.
void frmNewStock::selectFirstEntry()
{
    if (List1->count() == 0)
        return;
    List1->setCurrentRow(0);
    List1_Click();
}

// Acts only when no entry is current or the current one has no text. It then switches the main
// menu's alarm off, clears its button picture and resets checkTicks.
void frmNewStock::switchAlarmOffWhenNoStockLeft()
{
    const QListWidgetItem *current = List1->currentItem();
    if (current && !current->text().isEmpty())
        return;
    frmMain *m = Forms::main();
    m->switchAlarmOff();
    m->Command4->setPicture(QPixmap());
    AlarmState().checkTicks = 0;
}

// An empty name only reloads the list. A name with no file, including any name pathFor refuses,
// clears name, symbol and price and marks them unedited. Otherwise RecycleDelete removes the file,
// and the cmdopenTT press then finds no file. The list is rebuilt if shown, the boxes are cleared,
// the first remaining stock is loaded, and the alarm is switched off if none is left.
void frmNewStock::Command2_Click()
{
    const QString name = txtStockName->text();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral(" Please select Stock Name "));
        Press(cmdList);
        return;
    }
    QDir().mkpath(AppFolder::stocksFolder());
    if (!StockFile::exists(name)) {
        txtStockName->clear();
        txtSymbol->clear();
        txtPrice->setText(QStringLiteral("0.00"));
        markUnedited();
        return;
    }
    RecycleDelete(StockFile::pathFor(name));
    Press(cmdopenTT);
    if (!List1->isHidden()) {
        List1->clear();
        List1->addItems(GetFolderFiles(AppFolder::stocksFolder()));
    }
    for (QLineEdit *box : {txtStockName, txtSymbol, txtPrice, txtAlarm, txtAlarm2, txtAlarm3, txtAlarm4})
        box->clear();
    for (QCheckBox *check : {Check1, Check2, Check3, Check4})
        check->setCheckState(Qt::Unchecked);
    lblMaxHigh->setText(QStringLiteral("0"));
    markUnedited();
    selectFirstEntry();
    switchAlarmOffWhenNoStockLeft();
}

// An empty list answers with a message before anything is deleted. RecycleDelete is given the
// "*.*" pattern in Stocks rather than one name. cmdNew then leaves a blank form with the list
// hidden, and selectFirstEntry acts only if the list still holds entries.
void frmNewStock::Command9_Click()
{
    if (List1->count() == 0) {
        MsgBox(QStringLiteral("Stock List is Empty"));
        return;
    }
    RecycleDelete(AppFolder::stocksFolder() + QStringLiteral("/*.*"));
    Press(cmdList);
    clearFields();
    repaint();
    List1->clear();
    Press(cmdList);
    Press(cmdNew);
    selectFirstEntry();
    switchAlarmOffWhenNoStockLeft();
}

void frmNewStock::Command3_Click()
{
    Forms::main()->show();
    Forms::unload(this);
}

// m is fetched before Command3_Click unloads this form; the main menu's Command5 is pressed only
// afterwards, with the main window showing.
void frmNewStock::Command4_Click()
{
    frmMain *m = Forms::main();
    Command3_Click();
    Press(m->Command5);
}

// Same order as Command4_Click, pressing the main menu's Command6.
void frmNewStock::Command6_Click()
{
    frmMain *m = Forms::main();
    Command3_Click();
    Press(m->Command6);
}

// Unlike Command4 and Command6, this only hides the editor, so its boxes keep their state for when
// it comes back.
void frmNewStock::Command7_Click()
{
    hide();
    Press(Forms::main()->Command7);
}

void frmNewStock::Command5_Click()
{
    showMinimized();
}

void frmNewStock::Command11_Click()
{
    ExitValquor(ExitRecord::Keep);
}

void frmNewStock::Image3_Click()
{
    openHelpPage(QStringLiteral("/help/valquor/editstocks.htm"));
}

// When the main window is showing, closing only unloads this editor. Otherwise the close is
// refused and the program exits with ExitRecord::Write, where Command11 passes ExitRecord::Keep.
void frmNewStock::closeEvent(QCloseEvent *event)
{
    frmMain *m = Forms::mainIfLoaded();
    if (m && m->isVisible()) {
        Forms::unload(this);
        return;
    }
    event->ignore();
    ExitValquor(ExitRecord::Write);
}

namespace {

// Tri-state to file value: checked 1, partly checked 2, unchecked 0. setCheckValue reverses it and
// turns any other number into unchecked, so a round trip keeps each of the three states.
int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox *box, int value)
{
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace

StockRecord frmNewStock::buffer() const
{
    StockRecord r;
    r.StockName = txtStockName->text();
    r.Symbol = txtSymbol->text();
    r.PricePaid = txtPrice->text();
    r.DollarDecrease = txtAlarm->text();
    r.DollarDecreaseOn = checkValue(Check1);
    r.DollarIncrease = txtAlarm2->text();
    r.DollarIncreaseOn = checkValue(Check2);
    r.PercentDecrease = txtAlarm3->text();
    r.PercentDecreaseOn = checkValue(Check3);
    r.PercentIncrease = txtAlarm4->text();
    r.PercentIncreaseOn = checkValue(Check4);
    r.MaxHigh = lblMaxHigh->text();
    r.Note = txtNote->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return r;
}

void frmNewStock::setBuffer(const StockRecord &r)
{
    txtStockName->setText(r.StockName);
    txtSymbol->setText(r.Symbol);
    txtPrice->setText(r.PricePaid);
    txtAlarm->setText(r.DollarDecrease);
    setCheckValue(Check1, r.DollarDecreaseOn);
    txtAlarm2->setText(r.DollarIncrease);
    setCheckValue(Check2, r.DollarIncreaseOn);
    txtAlarm3->setText(r.PercentDecrease);
    setCheckValue(Check3, r.PercentDecreaseOn);
    txtAlarm4->setText(r.PercentIncrease);
    setCheckValue(Check4, r.PercentIncreaseOn);
    lblMaxHigh->setText(r.MaxHigh);
    QString note = r.Note;
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // setPlainText resets the cursor and the undo history, so the note is replaced only when its
    // text really changes, which keeps both when the same note is loaded again.
    if (txtNote->toPlainText() != note)
        txtNote->setPlainText(note);
}

// The record starts from the current boxes, so a check line that read rejects keeps the check
// state shown now. A name without a file clears name, symbol, price and the first alarm box. A
// failed read leaves the boxes as they are but still takes them as unedited.
void frmNewStock::LoadStock()
{
    if (txtStockName->text().isEmpty()) {
        txtStockName->setFocus();
        return;
    }
    QDir().mkpath(AppFolder::stocksFolder());
    StockRecord r = buffer();
    if (!StockFile::exists(r.StockName)) {
        txtStockName->clear();
        txtSymbol->clear();
        txtPrice->setText(QStringLiteral("0.00"));
        txtAlarm->setText(QStringLiteral("0"));
        markUnedited();
        return;
    }
    if (StockFile::read(r.StockName, &r))
        setBuffer(r);
    markUnedited();
}

void frmNewStock::markUnedited()
{
    m_loaded = buffer();
}

// MaxHigh is copied over before the compare, so a changed HIGH alone never counts as unsaved: if
// only lblMaxHigh differs from m_loaded, the answer is false.
bool frmNewStock::hasUnsavedEdits() const
{
    StockRecord now = buffer();
    now.MaxHigh = m_loaded.MaxHigh;
    return now != m_loaded;
}

// The note fallback applies even when a check below refuses the save. The checks run only while
// the window is visible; a hidden save, as during a refresh, goes straight to writing.
void frmNewStock::SaveStock()
{
    const QString note = txtNote->toPlainText();
    if (note.isEmpty() || note == u"0")
        txtNote->setPlainText(QStringLiteral("New Stock"));

    if (isVisible()) {
        const auto refuse = [](QLineEdit *box, const QString &text) {
            MsgBox(text);
            box->setFocus();
        };
        if (txtStockName->text().isEmpty())
            return refuse(txtStockName, QStringLiteral(" Stock Name can't be empty"));
        // The name is the file's name in Stocks. A refresh only saves names
        // it found there, so it has nothing to say here.
        if (!AppFolder::isPlainFileName(txtStockName->text()) && !RefreshGuard::running())
            return refuse(txtStockName, unusableNameMessage());
        if (txtSymbol->text().isEmpty())
            return refuse(txtSymbol, QStringLiteral(" Stock Symbol can't be empty"));
        if (txtPrice->text().isEmpty())
            return refuse(txtPrice, QStringLiteral(" Stock Price can't be empty"));
        // Compared as text, as it always was: ".5" and "-3" are refused,
        // "0.5" passes.
        if (txtPrice->text().compare(QStringLiteral("0.00")) <= 0)
            return refuse(txtPrice, QStringLiteral(" Stock Price can't be empty or less then zero"));
    }

    // Empty alarm boxes are written as "0", so no alarm line of the file is empty.
    for (QLineEdit *box : {txtAlarm, txtAlarm2, txtAlarm3, txtAlarm4}) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    }

    QDir().mkpath(AppFolder::stocksFolder());
    const QString name = txtStockName->text();
    // A name that cannot name a file of its own in Stocks is never written.
    if (!StockFile::pathFor(name).isEmpty()) {
        if (!StockFile::exists(name)) {
            // A new stock is not written once Stocks holds 50 or more files, and the method
            // returns without refreshing the list; existing stocks still save.
            if (CountStockFiles(AppFolder::stocksFolder()) > 49)
                return;
            // A new stock starts with no HIGH.
            lblMaxHigh->setText(QStringLiteral("0"));
        }
        // With Check5 ticked, each save resets the HIGH, except during saveKeepingHigh.
        if (Check5->checkState() == Qt::Checked && !m_keepHigh)
            lblMaxHigh->setText(QStringLiteral("0"));
        // A save the user asked for must not fail unseen; the walk of a
        // refresh saves hidden and simply tries again next time.
        if (StockFile::write(buffer()))
            markUnedited();
        else if (isVisible())
            MsgBox(QStringLiteral("Valquor was unable to save the stock file."), MsgIcon::Critical);
    }

    // A hidden list is not rebuilt, so a newly saved name is found below only if the list already
    // held it; when nothing is found, the boxes stay as they are.
    if (!List1->isHidden()) {
        List1->clear();
        List1->addItems(GetFolderFiles(AppFolder::stocksFolder()));
    }
    // Selecting the saved name acts as a click on it: the stock is read
    // back from its file.
    const QList<QListWidgetItem *> found = List1->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        List1->setCurrentItem(found.first());
        List1_Click();
    }
}

// The window state is kept without the active flag, so the compare in putBackEdits does not depend
// on which window is active. A cursor position is taken only for a line edit or the note.
frmNewStock::UserEdits frmNewStock::setAsideEdits() const
{
    UserEdits e;
    e.buffer = buffer();
    e.clearHigh = Check5->isChecked();
    e.listShown = !List1->isHidden();
    if (const QListWidgetItem *item = List1->currentItem())
        e.selected = item->text();
    e.focus = focusWidget();
    if (const auto *box = qobject_cast<const QLineEdit *>(e.focus.data()))
        e.cursor = box->cursorPosition();
    else if (e.focus == txtNote)
        e.cursor = txtNote->textCursor().position();
    e.state = windowState() & ~Qt::WindowActive;
    e.loaded = m_loaded;
    return e;
}

// The HIGH comes from the file when it can be read, so a HIGH changed while the editor was away
// shows while every typed field stays. m_loaded goes back to its old value, so the edits still
// count as unsaved.
void frmNewStock::putBackEdits(const UserEdits &e)
{
    StockRecord r = e.buffer;
    StockRecord stored;
    if (StockFile::exists(r.StockName) && StockFile::read(r.StockName, &stored))
        r.MaxHigh = stored.MaxHigh;
    setBuffer(r);
    m_loaded = e.loaded;
    Check5->setChecked(e.clearHigh);
    List1->setVisible(e.listShown);
    // Only the selection: a click would load the stock over the edits.
    const QList<QListWidgetItem *> found = List1->findItems(e.selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (e.selected.isEmpty() || found.isEmpty())
        List1->setCurrentRow(-1);
    else
        List1->setCurrentItem(found.first());
    if ((windowState() & ~Qt::WindowActive) != e.state)
        setWindowState(e.state);
    show();
    if (e.focus) {
        // Qt::OtherFocusReason keeps byUser false, so the empty-name guard and the number checks
        // do not fire for the restored focus.
        e.focus->setFocus(Qt::OtherFocusReason);
        if (auto *box = qobject_cast<QLineEdit *>(e.focus.data()); box && e.cursor >= 0)
            box->setCursorPosition(e.cursor);
        else if (e.focus == txtNote && e.cursor >= 0) {
            QTextCursor c = txtNote->textCursor();
            // characterCount includes the document's closing paragraph separator, so the last
            // usable position is one less; a saved position beyond a shorter note lands at its
            // end.
            c.setPosition(qMin(e.cursor, txtNote->document()->characterCount() - 1));
            txtNote->setTextCursor(c);
        }
    }
}

// The rollback puts m_keepHigh back when this method returns, so only the save started here keeps
// the HIGH despite Check5.
void frmNewStock::saveKeepingHigh()
{
    const QScopedValueRollback keep(m_keepHigh, true);
    Press(Command1);
}

// A hidden run skips the question. The form stays disabled during the walk, and each early return
// enables it again. Each file is loaded, its HIGH set to "0" and saved by pressing Command1, so
// SaveStock's checks apply while the window is visible.
void frmNewStock::ClearAllHighs()
{
    if (isVisible()
        && MsgBox(QStringLiteral("Set all Stocks HIGH to Zero?"), MsgIcon::None, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    setEnabled(false);
    sbStatusBar->setPanelText(1, QStringLiteral("Clear ALL Stocks HIGH"));
    List1->show();
    List1->clear();
    const QString folder = AppFolder::stocksFolder();
    if (!DirExists(folder)) {
        sbStatusBar->setPanelText(1, QStringLiteral("Edit Stocks Menu"));
        setEnabled(true);
        return;
    }
    const QStringList names = GetFolderFiles(folder);
    List1->addItems(names);
    if (names.isEmpty()) {
        MsgBox(QStringLiteral("Your Stock List is empty"));
        setEnabled(true);
        return;
    }
    for (const QString &name : names) {
        txtStockName->setText(name);
        Press(cmdopenTT);
        lblMaxHigh->setText(QStringLiteral("0"));
        sbStatusBar->setPanelText(1, QStringLiteral("Now Clear ") + name + QStringLiteral(" HIGH"));
        Press(Command1);
    }
    sbStatusBar->setPanelText(1, QStringLiteral("Edit Stocks Menu"));
    setEnabled(true);
}
