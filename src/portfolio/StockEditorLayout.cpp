// The stock editor's controls: built, named, placed and captioned here; what
// they do is in StockEditor.cpp.
#include "StockEditor.h"

#include "state/AlarmSwitch.h"
#include "ui/Art.h"
#include "ui/HelpIcon.h"
#include "ui/PictureButton.h"
#include "ui/StatusPanels.h"
#include "ui/WindowHelpers.h"

#include <QFrame>
#include <QValidator>
#include "ui/ScreenReader.h"

namespace {

// The same tip goes on all four alarm value boxes. It points the user to the main menu's switch;
// each row's own meaning is in its caption and check tips.
const QString kValueTip =
    QStringLiteral("To enable/disable all ready alarms, click on the main menu alarm on/off button");

// Limits what the user types into a box, never what the program puts there:
// a stock name from the folder or a price from a file stays whole. A text
// longer than the limit may shrink but not grow.
class TypingLimit : public QValidator
{
public:
    // Parented to the box, so it is deleted with it. m_held starts at the length of the text the
    // box already holds; for pricePaidBox that is 4, from "0.00".
    TypingLimit(QLineEdit *box, int limit)
        : QValidator(box), m_limit(limit), m_held(box->text().size())
    {
        // textChanged fires for program-set text as well as typed text, so m_held always follows
        // the box's current length, however that text got there.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_held = text.size(); });
    }
    // Returns only Invalid or Acceptable, never Intermediate. Input is refused only when it is
    // both over the limit and longer than what the box held. For example, a 40-character name in
    // the 30-limit nameBox may be cut to 39, which sets m_held to 39. Typing back up to 40 is then
    // refused, because 40 > 30 and 40 > 39.
    State validate(QString &input, int &) const override
    {
        return input.size() > m_limit && input.size() > m_held ? Invalid : Acceptable;
    }

private:
    int m_limit;
    // qsizetype matches the type of QString::size(), which it stores.
    qsizetype m_held;
};

} // namespace

// Every control is a child of the central widget or the HIGH strip. Positions and sizes go through
// place() in the same units that tw() converts at the end for the window size.
void StockEditor::setupUi()
{
    setObjectName(QStringLiteral("frmNewStock"));
    setWindowTitle(QStringLiteral("Valquor  Edit Stocks"));
    setWindowIcon(Art::programIcon());
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("background"));
    central->setMouseTracking(true);
    // With mouse tracking on, move events reach the filter even with no button held, so the filter
    // also sees the pointer over the bare background.
    central->installEventFilter(this);
    setCentralWidget(central);
    // Returns the plain QWidget pointer, so callers keep their own typed pointer and discard this
    // result.
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // Every caption is 285 high. An empty tip leaves the label with no tooltip.
    const auto caption = [&](const QString &text, const QString &tip, double l, double t, double wd) {
        auto *label = new QLabel(text, central);
        label->setToolTip(tip);
        place(label, l, t, wd, 285);
        return label;
    };
    // The validator is made after the text is set, so its held length starts at that initial
    // text's size.
    const auto lineEdit = [&](const char *name, const QString &text, int maxLength) {
        auto *e = new QLineEdit(text, central);
        named(e, name);
        e->setValidator(new TypingLimit(e, maxLength));
        e->installEventFilter(this);
        return e;
    };
    // The parent argument lets "Clear All" sit inside the HIGH strip, while the other buttons go
    // on the central widget.
    const auto button = [&](const char *name, const QString &text, const QString &tip, QWidget *parentWidget) {
        auto *b = new PictureButton(text, parentWidget);
        named(b, name);
        b->setToolTip(tip);
        b->installEventFilter(this);
        return b;
    };

    // The HIGH strip.
    highStrip = new QFrame(central);
    named(highStrip, "highStrip");
    highStrip->setFrameShape(QFrame::StyledPanel);
    // Placed at the top of the window. The children below are placed relative to the strip, and
    // hiding the strip at the end hides them all, "Clear All" included.
    place(highStrip, 0, 0, 7500, 450);
    auto *highIs = new QLabel(QStringLiteral("HIGH is:"), highStrip);
    place(highIs, 120, 90, 840, 285);
    highLabel = new QLabel(QStringLiteral("0"), highStrip);
    named(highLabel, "highLabel");
    place(highLabel, 960, 90, 1320, 285);
    clearHighBox = new QCheckBox(highStrip);
    named(clearHighBox, "clearHighBox");
    clearHighBox->setToolTip(QStringLiteral("If you deleted and retrived stock from Windows Recycle Bin it maximum "
                                      "high maybe incorect if not erased after retriving"));
    // The check box has no text of its own; its caption is a separate label, so this name is what
    // a screen reader speaks.
    clearHighBox->setAccessibleName(QStringLiteral("Clear HIGH when saving"));
    clearHighBox->installEventFilter(this);
    place(clearHighBox, 2400, 75, 300, 300);
    auto *clearWhenSaving = new QLabel(QStringLiteral("Clear HIGH  when saving"), highStrip);
    place(clearWhenSaving, 2700, 90, 2520, 285);
    clearAllHighsButton = button("clearAllHighsButton", QStringLiteral("Clear All"),
                      QStringLiteral("Set All  Stocks Maximum Highs back to zero"), highStrip);
    place(clearAllHighsButton, 5340, 60, 1500, 330);
    highStrip->hide();

    // Created after the strip, the icon stacks above it where the two overlap at the top right:
    // the strip runs to 7500, and the icon covers 7020 to 7440.
    helpIcon = new HelpIcon(central);
    named(helpIcon, "helpIcon");
    helpIcon->installEventFilter(this);
    place(helpIcon, 7020, 0, 420, 420);

    // The stock.
    // Each caption is its box's buddy: a screen reader speaks it as the
    // box's name.
    nameBox = lineEdit("nameBox", QString(), 30);
    place(nameBox, 120, 885, 3120, 330);
    caption(QStringLiteral("Stock Name"), QString(), 120, 600, 3000)->setBuddy(nameBox);
    symbolBox = lineEdit("symbolBox", QString(), 5);
    place(symbolBox, 120, 1605, 1500, 330);
    caption(QStringLiteral("Symbol"), QString(), 120, 1320, 1500)->setBuddy(symbolBox);
    pricePaidBox = lineEdit("pricePaidBox", QStringLiteral("0.00"), 6);
    place(pricePaidBox, 1740, 1605, 1500, 330);
    caption(QStringLiteral("Price Paid"), QString(), 1740, 1320, 1500)->setBuddy(pricePaidBox);
    noteBox = new QPlainTextEdit(QStringLiteral("New Stock"), central);
    caption(QStringLiteral("Note"), QString(), 120, 2040, 1500)->setBuddy(noteBox);
    named(noteBox, "noteBox");
    noteBox->setToolTip(QStringLiteral("note about  stock"));
    noteBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    noteBox->installEventFilter(this);
    place(noteBox, 120, 2325, 3120, 1395);
    tabMovesOn(noteBox);

    // The four alarms, one row each under "Alarm Activator".
    auto *heading = caption(QStringLiteral("Alarm Activator"), QString(), 3480, 600, 3600);
    // Copies the heading's current font so that only the weight changes.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The pointer-to-pointer members let the loop below store each new box and check in the
    // matching header field.
    struct Row
    {
        const char *box;
        const char *check;
        QString caption;
        QString tip;
        QString checkTip;
        QLineEdit **boxMember;
        QCheckBox **checkMember;
    };
    // The array order is the on-screen order, top to bottom: trailing stop, gain, floor, ceiling.
    // This differs from the order of the members in the header.
    const Row rows[] = {
        {"trailingStopBox", "trailingStopOnBox", QStringLiteral("% Decrease"),
         QStringLiteral("% decrease of your choosing below. The highest price reached for the stock since "
                        "entered into the program. ( High)."),
         QStringLiteral(" Alerts you when the Trailing Stop has been hit."), &trailingStopBox, &trailingStopOnBox},
        {"gainBox", "gainOnBox", QStringLiteral("% Increase"),
         QStringLiteral(" % increase of your choosing above the Price Paid"),
         QStringLiteral(" % increase of your choosing above the Price Paid"), &gainBox, &gainOnBox},
        {"floorBox", "floorOnBox", QStringLiteral("$ Decrease"),
         QStringLiteral("A dollar amount of your choosing below the Price Paid. This gives you a Stop Loss."),
         QStringLiteral("A dollar amount of your choosing below the Price Paid. This gives you a Stop Loss."),
         &floorBox, &floorOnBox},
        {"ceilingBox", "ceilingOnBox", QStringLiteral("$ Increase"),
         QStringLiteral("A dollar amount of your choosing above the Price Paid."),
         QStringLiteral("A dollar amount of your choosing above the Price Paid."), &ceilingBox, &ceilingOnBox},
    };
    // Rows sit 480 apart, at 960, 1440, 1920 and 2400. Each caption is 30 lower so its text lines
    // up with the box. The last row ends at 2730, above the stock list at 2925.
    double top = 960;
    for (const Row &row : rows) {
        QLabel *rowCaption = caption(row.caption, row.tip, 3480, top + 30, 1500);
        // Each alarm value starts as "0" and takes at most 6 typed characters.
        QLineEdit *box = lineEdit(row.box, QStringLiteral("0"), 6);
        rowCaption->setBuddy(box);
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(kValueTip);
        place(box, 5040, top, 1020, 330);
        auto *check = new QCheckBox(central);
        named(check, row.check);
        check->setToolTip(row.checkTip);
        // The name is, for example, "% Decrease ready".
        check->setAccessibleName(row.caption + QStringLiteral(" ready"));
        check->installEventFilter(this);
        place(check, 6180, top, 330, 330);
        *row.boxMember = box;
        *row.checkMember = check;
        top += 480;
    }

    // Sits under the alarm rows, from 3480 to 7440 across.
    stockList = new QListWidget(central);
    named(stockList, "stockList");
    stockList->setToolTip(QStringLiteral("Double click on name to display details"));
    stockList->setAccessibleName(QStringLiteral("Stock list"));
    stockList->installEventFilter(this);
    place(stockList, 3480, 2925, 3960, 795);
    stockList->hide(); // shown by a listing

    // A plain QPushButton with no picture, tip or event filter. It is never shown, so it serves
    // only as a named control to press.
    loadStockButton = new QPushButton(central);
    named(loadStockButton, "loadStockButton");
    loadStockButton->setAccessibleName(QStringLiteral("Load stock"));
    loadStockButton->setVisible(false);

    // The stock buttons, then the way to the other windows.
    listButton = button("listButton", QStringLiteral("List"), QStringLiteral("List all  Stocks"), central);
    newButton = button("newButton", QStringLiteral("New"), QStringLiteral("Setup for New Stock "), central);
    saveButton = button("saveButton", QStringLiteral("Save"),
                      QStringLiteral("save changes to old  or  save new stock file"), central);
    deleteButton = button("deleteButton", QStringLiteral("Delete"), QStringLiteral("Delete one ( selected ) stock"), central);
    deleteAllButton = button("deleteAllButton", QStringLiteral("Delete All Stocks"),
                      QStringLiteral("Delete all stocks in to recycle bin"), central);
    // Five buttons share one row at 3960, 1200 wide with 90 between them, except "Delete All
    // Stocks" at 1860. Their lefts are 120, 1410, 2700, 3990 and 5280, and the row ends at 7140.
    double left = 120;
    for (QPushButton *b : {listButton, newButton, saveButton, deleteButton, deleteAllButton}) {
        const double width = b == deleteAllButton ? 1860 : 1200;
        place(b, left, 3960, width, 450);
        left += width + 90;
    }
    mainMenuButton = button("mainMenuButton", QStringLiteral("Main Menu"), QStringLiteral("Show Main Menu"), central);
    detailsButton = button("detailsButton", QStringLiteral("Details"),
                      QStringLiteral("Connect to Internet gather  informations about your stocks and display them"),
                      central);
    setupAlarmButton = button("setupAlarmButton", QStringLiteral("Setup Alarm"),
                      QStringLiteral("Setup and save changes on your Alarm details"), central);
    eAlarmSetupButton = button("eAlarmSetupButton", QStringLiteral("Setup EAlarm"),
                      QStringLiteral("Setup and save changes on your E- Alarm details"), central);
    // The button starts with the off caption whatever the switch's state; the window itself has to
    // update it.
    alarmSwitchButton = button("alarmSwitchButton", AlarmSwitch::caption(false), QStringLiteral("Turn Alarm ON and OFF"), central);
    hideButton = button("hideButton", QStringLiteral("Hide"), QStringLiteral("Minimize Valquor"), central);
    exitButton = button("exitButton", QStringLiteral("Exit"), QStringLiteral("Exit  Valquor Program"), central);
    // Seven buttons, each 990 wide, start every 1050 from 120. The last starts at 6420 and ends at
    // 7410.
    left = 120;
    for (QPushButton *b : {mainMenuButton, detailsButton, setupAlarmButton, eAlarmSetupButton, alarmSwitchButton, hideButton, exitButton}) {
        place(b, left, 4560, 990, 660);
        left += 1050;
    }

    hintIcon = new QLabel(central);
    // Hidden from screen readers because it only repeats the picture of the button under the
    // pointer.
    hideFromScreenReader(hintIcon); // it repeats the picture of the button under the pointer
    named(hintIcon, "hintIcon");
    place(hintIcon, 120, 5340, 720, 720);
    hoverLine = new QLabel(central);
    named(hoverLine, "hoverLine");
    QPalette green = hoverLine->palette();
    // Only the text colour changes; the rest of the palette stays as inherited.
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    hoverLine->setPalette(green);
    // The longest hover texts take three lines.
    hoverLine->setWordWrap(true);
    hoverLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(hoverLine, 960, 5280, 6480, 930);

    // The name box gets focus, so typing goes straight into the stock's name.
    nameBox->setFocus();

    statusPanels = new StatusPanels(this);
    named(statusPanels, "statusPanels");
    setStatusBar(statusPanels);
    // A single text panel names the window. The 1 passed with it is the panel's last argument.
    statusPanels->addPanel(StatusPanels::Text, QStringLiteral("Edit Stocks Menu"), 1);
    // The status bar's hinted height is added on top, so the controls keep their full 6240 of
    // height. The width of 7560 leaves a margin past the widest controls, which end at 7440.
    resize(tw(7560), tw(6240) + statusPanels->sizeHint().height());
}
