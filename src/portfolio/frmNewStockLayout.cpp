// The stock editor's controls: built, named, placed and captioned here; what
// they do is in frmNewStock.cpp.
#include "frmNewStock.h"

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

// The tooltip shared by all four alarm value boxes. It sends the user to the main menu's on/off
// button, since the check boxes only arm single alarms.
const QString kValueTip =
    QStringLiteral("To enable/disable all ready alarms, click on the main menu alarm on/off button");

// Limits what the user types into a box, never what the program puts there:
// a stock name from the folder or a price from a file stays whole. A text
// longer than the limit may shrink but not grow.
class TypingLimit : public QValidator
{
public:
    // The validator is parented to its box, so it is destroyed with it. m_held starts at the
    // length of whatever text the box already holds.
    TypingLimit(QLineEdit *box, int limit)
        : QValidator(box), m_limit(limit), m_held(box->text().size())
    {
        // textChanged fires for the program's changes and the user's alike, so m_held always
        // tracks the box's current length, however long a text the program put there.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_held = text.size(); });
    }
    State validate(QString &input, int &) const override
    {
        // Example with limit 5: after the program sets "ABCDEFGH", m_held is 8. Deleting one
        // character gives 7, which passes because 7 > 8 is false, and m_held becomes 7. Typing
        // back to 8 then fails. In a short box holding 3 characters, a sixth character fails
        // because 6 > 5 and 6 > 3.
        return input.size() > m_limit && input.size() > m_held ? Invalid : Acceptable;
    }

private:
    int m_limit;
    qsizetype m_held;
};

} // namespace

void frmNewStock::setupUi()
{
    setObjectName(QStringLiteral("frmNewStock"));
    setWindowTitle(QStringLiteral("Valquor  Edit Stocks"));
    setWindowIcon(Art::programIcon());
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("background"));
    // Mouse tracking lets the central widget get move events with no button held, so the editor's
    // event filter can follow the pointer over the background too.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);
    // Returns a plain QWidget pointer, so callers that need the typed control keep their own
    // pointer instead.
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // Every caption is 285 high. The label is returned so a call can chain setBuddy or a font
    // change onto it.
    const auto caption = [&](const QString &text, const QString &tip, double l, double t, double wd) {
        auto *label = new QLabel(text, central);
        label->setToolTip(tip);
        place(label, l, t, wd, 285);
        return label;
    };
    // The text is set before the TypingLimit is made, so the validator's held length starts at
    // that text. "0.00" is 4, under the price box's limit of 6.
    const auto lineEdit = [&](const char *name, const QString &text, int maxLength) {
        auto *e = new QLineEdit(text, central);
        named(e, name);
        e->setValidator(new TypingLimit(e, maxLength));
        e->installEventFilter(this);
        return e;
    };
    // The parent is passed in so that Command8 can live inside the HIGH strip while the others sit
    // on the central widget.
    const auto button = [&](const char *name, const QString &text, const QString &tip, QWidget *parentWidget) {
        auto *b = new PictureButton(text, parentWidget);
        named(b, name);
        b->setToolTip(tip);
        b->installEventFilter(this);
        return b;
    };

    // The HIGH strip.
    Frame1 = new QFrame(central);
    named(Frame1, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    place(Frame1, 0, 0, 7500, 450);
    auto *highIs = new QLabel(QStringLiteral("HIGH is:"), Frame1);
    place(highIs, 120, 90, 840, 285);
    lblMaxHigh = new QLabel(QStringLiteral("0"), Frame1);
    named(lblMaxHigh, "lblMaxHigh");
    place(lblMaxHigh, 960, 90, 1320, 285);
    Check5 = new QCheckBox(Frame1);
    named(Check5, "Check5");
    Check5->setToolTip(QStringLiteral("If you deleted and retrived stock from Windows Recycle Bin it maximum "
                                      "high maybe incorect if not erased after retriving"));
    Check5->setAccessibleName(QStringLiteral("Clear HIGH when saving"));
    Check5->installEventFilter(this);
    place(Check5, 2400, 75, 300, 300);
    auto *clearWhenSaving = new QLabel(QStringLiteral("Clear HIGH  when saving"), Frame1);
    place(clearWhenSaving, 2700, 90, 2520, 285);
    // Command8 is a child of Frame1, so it is hidden and shown together with the strip.
    Command8 = button("Command8", QStringLiteral("Clear All"),
                      QStringLiteral("Set All  Stocks Maximum Highs back to zero"), Frame1);
    place(Command8, 5340, 60, 1500, 330);
    // The strip, Check5 and "Clear All" start hidden.
    Frame1->hide();

    // Image3 overlaps the strip's right end. It is created later, so as a later sibling it is
    // drawn above Frame1.
    Image3 = new HelpIcon(central);
    named(Image3, "Image3");
    Image3->installEventFilter(this);
    place(Image3, 7020, 0, 420, 420);

    // The stock.
    // Each caption is its box's buddy: a screen reader speaks it as the
    // box's name.
    txtStockName = lineEdit("txtStockName", QString(), 30);
    place(txtStockName, 120, 885, 3120, 330);
    caption(QStringLiteral("Stock Name"), QString(), 120, 600, 3000)->setBuddy(txtStockName);
    // Limits: name 30, symbol 5, price 6. They hold only for typing; loaded values may be longer.
    txtSymbol = lineEdit("txtSymbol", QString(), 5);
    place(txtSymbol, 120, 1605, 1500, 330);
    caption(QStringLiteral("Symbol"), QString(), 120, 1320, 1500)->setBuddy(txtSymbol);
    txtPrice = lineEdit("txtPrice", QStringLiteral("0.00"), 6);
    place(txtPrice, 1740, 1605, 1500, 330);
    caption(QStringLiteral("Price Paid"), QString(), 1740, 1320, 1500)->setBuddy(txtPrice);
    // The note is a QPlainTextEdit, which takes no validator, so its length is not limited.
    txtNote = new QPlainTextEdit(QStringLiteral("New Stock"), central);
    caption(QStringLiteral("Note"), QString(), 120, 2040, 1500)->setBuddy(txtNote);
    named(txtNote, "txtNote");
    txtNote->setToolTip(QStringLiteral("note about  stock"));
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->installEventFilter(this);
    place(txtNote, 120, 2325, 3120, 1395);
    tabMovesOn(txtNote);

    // The four alarms, one row each under "Alarm Activator".
    auto *heading = caption(QStringLiteral("Alarm Activator"), QString(), 3480, 600, 3600);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // One entry per alarm row. boxMember and checkMember point at the header's fields so the loop
    // can fill them.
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
    // The array order is the on-screen order from top to bottom, and by Qt's default also the tab
    // order. The Check numbers do not follow this order.
    const Row rows[] = {
        {"txtAlarm3", "Check3", QStringLiteral("% Decrease"),
         QStringLiteral("% decrease of your choosing below. The highest price reached for the stock since "
                        "entered into the program. ( High)."),
         QStringLiteral(" Alerts you when the Trailing Stop has been hit."), &txtAlarm3, &Check3},
        {"txtAlarm4", "Check4", QStringLiteral("% Increase"),
         QStringLiteral(" % increase of your choosing above the Price Paid"),
         QStringLiteral(" % increase of your choosing above the Price Paid"), &txtAlarm4, &Check4},
        {"txtAlarm", "Check1", QStringLiteral("$ Decrease"),
         QStringLiteral("A dollar amount of your choosing below the Price Paid. This gives you a Stop Loss."),
         QStringLiteral("A dollar amount of your choosing below the Price Paid. This gives you a Stop Loss."),
         &txtAlarm, &Check1},
        {"txtAlarm2", "Check2", QStringLiteral("$ Increase"),
         QStringLiteral("A dollar amount of your choosing above the Price Paid."),
         QStringLiteral("A dollar amount of your choosing above the Price Paid."), &txtAlarm2, &Check2},
    };
    // Rows start 480 apart: 960, 1440, 1920 and 2400. Captions sit 30 lower to line up with the
    // box text. The last row ends at 2730, above List1 at 2925.
    double top = 960;
    for (const Row &row : rows) {
        QLabel *rowCaption = caption(row.caption, row.tip, 3480, top + 30, 1500);
        QLineEdit *box = lineEdit(row.box, QStringLiteral("0"), 6);
        rowCaption->setBuddy(box);
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(kValueTip);
        place(box, 5040, top, 1020, 330);
        auto *check = new QCheckBox(central);
        named(check, row.check);
        check->setToolTip(row.checkTip);
        // Gives the check box a name such as "% Decrease ready", since it has no visible text of
        // its own.
        check->setAccessibleName(row.caption + QStringLiteral(" ready"));
        check->installEventFilter(this);
        place(check, 6180, top, 330, 330);
        *row.boxMember = box;
        *row.checkMember = check;
        top += 480;
    }

    List1 = new QListWidget(central);
    named(List1, "List1");
    List1->setToolTip(QStringLiteral("Double click on name to display details"));
    List1->setAccessibleName(QStringLiteral("Stock list"));
    List1->installEventFilter(this);
    place(List1, 3480, 2925, 3960, 795);
    List1->hide(); // shown by a listing

    // This button is built directly rather than through button(), so it gets no tooltip, picture
    // or event filter. It stays hidden and is only pressed from code.
    cmdopenTT = new QPushButton(central);
    named(cmdopenTT, "cmdopenTT");
    cmdopenTT->setAccessibleName(QStringLiteral("Load stock"));
    cmdopenTT->setVisible(false);

    // The stock buttons, then the way to the other windows.
    cmdList = button("cmdList", QStringLiteral("List"), QStringLiteral("List all  Stocks"), central);
    cmdNew = button("cmdNew", QStringLiteral("New"), QStringLiteral("Setup for New Stock "), central);
    Command1 = button("Command1", QStringLiteral("Save"),
                      QStringLiteral("save changes to old  or  save new stock file"), central);
    Command2 = button("Command2", QStringLiteral("Delete"), QStringLiteral("Delete one ( selected ) stock"), central);
    Command9 = button("Command9", QStringLiteral("Delete All Stocks"),
                      QStringLiteral("Delete all stocks in to recycle bin"), central);
    // Four buttons 1200 wide and Command9 1860 wide, with gaps of 90. Lefts are 120, 1410, 2700,
    // 3990 and 5280, and Command9 ends at 7140.
    double left = 120;
    for (QPushButton *b : {cmdList, cmdNew, Command1, Command2, Command9}) {
        const double width = b == Command9 ? 1860 : 1200;
        place(b, left, 3960, width, 450);
        left += width + 90;
    }
    Command3 = button("Command3", QStringLiteral("Main Menu"), QStringLiteral("Show Main Menu"), central);
    Command6 = button("Command6", QStringLiteral("Details"),
                      QStringLiteral("Connect to Internet gather  informations about your stocks and display them"),
                      central);
    Command4 = button("Command4", QStringLiteral("Setup Alarm"),
                      QStringLiteral("Setup and save changes on your Alarm details"), central);
    Command7 = button("Command7", QStringLiteral("Setup EAlarm"),
                      QStringLiteral("Setup and save changes on your E- Alarm details"), central);
    // The button starts with the off caption of AlarmSwitch; the header lists it as "Alarm is
    // off".
    Command10 = button("Command10", AlarmSwitch::caption(false), QStringLiteral("Turn Alarm ON and OFF"), central);
    Command5 = button("Command5", QStringLiteral("Hide"), QStringLiteral("Minimize Valquor"), central);
    Command11 = button("Command11", QStringLiteral("Exit"), QStringLiteral("Exit  Valquor Program"), central);
    left = 120;
    // Seven buttons 990 wide stepped 1050 apart, leaving gaps of 60. Lefts run from 120 to 6420,
    // and the last ends at 7410, inside the 7560 width.
    for (QPushButton *b : {Command3, Command6, Command4, Command7, Command10, Command5, Command11}) {
        place(b, left, 4560, 990, 660);
        left += 1050;
    }

    lblActiveItem = new QLabel(central);
    hideFromScreenReader(lblActiveItem); // it repeats the picture of the button under the pointer
    named(lblActiveItem, "lblActiveItem");
    place(lblActiveItem, 120, 5340, 720, 720);
    lblhelp = new QLabel(central);
    named(lblhelp, "lblhelp");
    QPalette green = lblhelp->palette();
    // Sets a dark green text colour, RGB 0,128,0.
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    lblhelp->setPalette(green);
    // The longest hover texts take three lines.
    lblhelp->setWordWrap(true);
    lblhelp->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label is 930 high to fit the three wrapped lines.
    place(lblhelp, 960, 5280, 6480, 930);

    // The stock name box takes the first keystrokes when the window opens.
    txtStockName->setFocus();

    sbStatusBar = new StatusPanels(this);
    named(sbStatusBar, "sbStatusBar");
    setStatusBar(sbStatusBar);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("Edit Stocks Menu"), 1);
    // The status bar's height is added so the controls keep the full 6240 of height above it.
    resize(tw(7560), tw(6240) + sbStatusBar->sizeHint().height());
}
