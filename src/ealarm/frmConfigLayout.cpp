/*
 * Builds the controls of the e-alarm setup window in code. Three small factory lambdas make
 * word-wrapped labels, picture buttons and captioned line edits, and each control is placed by
 * left, top, width and height in the units place() takes. The settings area holds the SMTP boxes,
 * the security choice, the login boxes and Save/Reset. The list area holds the e-alarm list with
 * its four buttons, the switch and its help icon, and a navigation row and a four-panel status bar
 * sit below. Timer1 is only created and given its interval here; nothing in this method starts or
 * connects it.
 */
#include "frmConfig.h"

#include "ui/Art.h"
#include "ui/ClickLabel.h"
#include "ui/FocusTint.h"
#include "ui/HelpIcon.h"
#include "ui/PictureButton.h"
#include "ui/ScreenReader.h"
#include "ui/StatusPanels.h"

// The controls of the setup window, their captions, tooltips and places.
void frmConfig::setupUi()
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Valquor E-Alarm Setup"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    // Mouse tracking lets the central widget report pointer moves with no button held, and the
    // filter routes those events to this window's eventFilter.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    // The tint must exist before the first box() call, because box() registers every line edit
    // with it.
    m_tint = new FocusTint(this);

    // A null name leaves the object name unset, as for the box captions that need no lookup. Every
    // label wraps its text.
    const auto label = [&](const char *name, const QString &text, double l, double t, double w, double h) {
        auto *lb = new QLabel(text, central);
        if (name)
            lb->setObjectName(QString::fromLatin1(name));
        place(lb, l, t, w, h);
        lb->setWordWrap(true);
        return lb;
    };
    // Caption and tip arrive as Latin-1 C strings. Each result is a PictureButton even where it is
    // stored in a QPushButton field, which the picture loop below relies on.
    const auto button = [&](const char *name, const char *caption, const char *tip, double l, double t, double w,
                            double h) {
        auto *b = new PictureButton(QString::fromLatin1(caption), central);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        place(b, l, t, w, h);
        return b;
    };
    // A box under its caption; the caption is the box's buddy, so a screen
    // reader speaks it as the box's name.
    const auto box = [&](const char *name, const QString &caption, double t) {
        // The caption takes the given top and the box sits 250 below it, 315 tall. For t = 240 the
        // box spans 490 to 805, so the next caption at 840 clears it; the rows step by 600.
        QLabel *lb = label(nullptr, caption, 240, t, 4200, 255);
        auto *e = new QLineEdit(central);
        e->setObjectName(QString::fromLatin1(name));
        place(e, 240, t + 250, 4200, 315);
        m_tint->watch(e);
        lb->setBuddy(e);
        return e;
    };

    // Settings area.
    txtServName = box("txtServName", QStringLiteral("SMTP server"), 240);
    txtServPort = box("txtServPort", QStringLiteral("SMTP server port number"), 840);
    txtMailName = box("txtMailName", QStringLiteral("Your e-mail address"), 1440);
    // A plain heading for the three radio buttons; it has no buddy, since there is no single box
    // to name.
    label(nullptr, QStringLiteral("Connection security"), 240, 2040, 4200, 255);
    // All options share one row at 2290 and one parent, so Qt's auto-exclusive radio buttons let
    // only one be checked at a time.
    const auto option = [&](const char *name, const QString &caption, double l, double w) {
        auto *o = new QRadioButton(caption, central);
        o->setObjectName(QString::fromLatin1(name));
        place(o, l, 2290, w, 315);
        return o;
    };
    optNone = option("optNone", QStringLiteral("None"), 240, 1000);
    optStartTls = option("optStartTls", QStringLiteral("STARTTLS"), 1300, 1400);
    optTls = option("optTls", QStringLiteral("SSL/TLS"), 2760, 1400);
    // Starting on None means one security choice is always checked.
    optNone->setChecked(true);
    txtUser = box("txtUser", QStringLiteral("User name (empty: no login)"), 2640);
    txtPassword = box("txtPassword", QStringLiteral("Password"), 3240);
    // The password box masks what is typed.
    txtPassword->setEchoMode(QLineEdit::Password);
    txtCaFile = box("txtCaFile", QStringLiteral("Certificate authority file (optional)"), 3840);
    lblPasswordPlace = label("lblPasswordPlace", QString(), 240, 4440, 4200, 420);
    cmdOk = button("cmdOk", "Save", "Save E-Alarm SMTP Settings", 240, 4900, 1200, 400);
    cmdReset = button("cmdReset", "Reset", "Empty SMTP server, your address and SMTP port number", 1560, 4900,
                      1200, 400);
    lblSETEXPLAIN = label("lblSETEXPLAIN", QString(), 240, 5380, 4200, 1000);
    // Hidden, so its place is never seen; the label serves as a holder for the saved mark.
    lblSavedstatus = label("lblSavedstatus", QString(), 0, 0, 600, 255);
    lblSavedstatus->hide();

    // List area.
    List1 = new QListWidget(central);
    List1->setObjectName(QStringLiteral("List1"));
    // The list has no caption label to serve as its buddy, so it is named directly for screen
    // readers.
    List1->setAccessibleName(QStringLiteral("Saved e-alarms"));
    place(List1, 4800, 500, 3000, 2200);
    // Hidden; frmMailSender::LoadEAlarmDocument reads this text as the file name inside the alarm
    // folder.
    lblFILENAME = label("lblFILENAME", QString(), 0, 0, 600, 255);
    lblFILENAME->hide();
    // The four list buttons are 720 wide with lefts stepping by 760: 4800, 5560, 6320, 7080. The
    // last one ends at 7800, the right edge of the list.
    Command7 = button("Command7", "New", "Add New E-Alarm", 4800, 2800, 720, 400);
    Command4 = button("Command4", "Edit", "Test and Edit Selected E-Alarm", 5560, 2800, 720, 400);
    cmdDeleteTT = button("cmdDeleteTT", "Delete", "Delete Selected E-Alarm", 6320, 2800, 720, 400);
    cmdListTT = button("cmdListTT", "List", "List all Transaction Types", 7080, 2800, 720, 400);
    // The tooltip keeps its old words; a screen reader hears what the button does.
    cmdListTT->setAccessibleName(QStringLiteral("List e-alarms"));
    cmdListTT->setAccessibleDescription(QStringLiteral("Reads the saved e-alarms into the list again"));
    // The list buttons wear the main menu's icons; the hint shows the same.
    const std::pair<QPushButton *, const char *> pictures[] = {
        {Command7, "lblNew"}, {Command4, "lblEditStocks"}, {cmdDeleteTT, "lblDelete"}, {cmdListTT, "lblList"}};
    // The cast holds because all four were made by the button lambda. Each icon is scaled to fit a
    // tw(300) square, keeping its aspect ratio.
    for (const auto &[b, holder] : pictures)
        static_cast<PictureButton *>(b)->setPicture(hintPicture(holder).scaled(tw(300), tw(300), Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation));
    // The switch starts with its off caption.
    Command9 = button("Command9", "E-Alarm OFF", "E-Alarm Switch", 8000, 500, 1400, 900);
    speakAsSwitch(Command9, QStringLiteral("E-Alarm switch"));
    Image3 = new HelpIcon(central);
    Image3->setObjectName(QStringLiteral("Image3"));
    place(Image3, 9450, 500, 420, 420);
    // Two help icons on one window: this one says whose help it is.
    Image3->setAccessibleName(QStringLiteral("E-Alarm switch help"));
    lblExplain = label("lblExplain", QString(), 4800, 3300, 5000, 1000);
    // A textless 720-square label that holds the hint picture.
    Image1 = label("Image1", QString(), 9000, 1500, 720, 720);
    hideFromScreenReader(Image1); // it repeats the picture of the button under the pointer
    imgHELP = new HelpIcon(central);
    imgHELP->setObjectName(QStringLiteral("imgHELP"));
    place(imgHELP, 9600, 60, 420, 420);
    imgHELP->setToolTip(QStringLiteral("Display Help"));

    // The timer is parented to the window so it goes with it. 740 is its period in milliseconds.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(740);

    // Navigation row.
    Command10 = button("Command10", "Alarm is off", "Turn Alarm ON and OFF", 240, 6500, 1200, 600);
    Command1 = button("Command1", "Details",
                      "Connect to Internet gather  informations about your stocks and display them", 1500, 6500,
                      1200, 600);
    Command3 = button("Command3", "Main Menu", "Show Main Menu", 2760, 6500, 1200, 600);
    Command2 = button("Command2", "Edit Stocks", "Show Stock Edit Menu", 4020, 6500, 1200, 600);
    Command5 = button("Command5", "Setup Alarm", "Show Alarm Setup Menu", 5280, 6500, 1200, 600);
    Command6 = button("Command6", "Hide", "Minimize Valquor", 6540, 6500, 1200, 600);
    Command11 = button("Command11", "Exit", "Exit Valquor Program", 7800, 6500, 1200, 600);

    // Two text panels with the same starting text come first, then a date panel and a time panel.
    sbStatusBar = new StatusPanels(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("EMail Alarm Configuration"), 1);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("EMail Alarm Configuration"), 1);
    sbStatusBar->addPanel(StatusPanels::Date);
    sbStatusBar->addPanel(StatusPanels::Time);
    // The 10100 width leaves room for imgHELP, which ends at 9600 + 420 = 10020.
    resize(tw(10100), tw(7900));
}
