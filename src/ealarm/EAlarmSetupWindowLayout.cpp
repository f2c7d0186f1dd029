/*
 * Builds the controls of the e-alarm setup window on one central widget and stores them in the
 * public members the rest of the window uses, placing each with place() in the form's own units.
 * Three local lambdas make captions, picture buttons and caption-plus-box pairs, so names,
 * tooltips and buddies are set the same way each time. The central widget tracks the mouse and
 * passes its events through this window's filter. The e-alarm timer is created and given its
 * interval here but not started.
 */
#include "EAlarmSetupWindow.h"

#include "ui/Art.h"
#include "ui/ClickLabel.h"
#include "ui/FocusTint.h"
#include "ui/HelpIcon.h"
#include "ui/PictureButton.h"
#include "ui/ScreenReader.h"
#include "ui/StatusPanels.h"

// The controls of the setup window, their captions, tooltips and places.
void EAlarmSetupWindow::setupUi()
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Valquor E-Alarm Setup"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    // Mouse tracking delivers move events with no button held; installing this window as filter
    // routes the central widget's events to eventFilter before the widget sees them.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    // Must exist before the first box() call, because box() hands every new QLineEdit to
    // m_tint->watch and a null m_tint there would be dereferenced.
    m_tint = new FocusTint(this);

    // A null name leaves the object name unset, as for the captions box() makes; word wrap lets
    // long text break inside the given width.
    const auto label = [&](const char *name, const QString &text, double l, double t, double w, double h) {
        auto *lb = new QLabel(text, central);
        if (name)
            lb->setObjectName(QString::fromLatin1(name));
        place(lb, l, t, w, h);
        lb->setWordWrap(true);
        return lb;
    };
    // Each button is built as a PictureButton, which the later static_cast to PictureButton relies
    // on for the four list buttons.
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
        // Each pair takes 600 units: for serverBox at t = 240 the caption spans 240 to 495 and the
        // box 490 to 805, so the next caption at 840 leaves a gap.
        QLabel *lb = label(nullptr, caption, 240, t, 4200, 255);
        auto *e = new QLineEdit(central);
        e->setObjectName(QString::fromLatin1(name));
        place(e, 240, t + 250, 4200, 315);
        m_tint->watch(e);
        lb->setBuddy(e);
        return e;
    };

    // Settings area.
    serverBox = box("serverBox", QStringLiteral("SMTP server"), 240);
    portBox = box("portBox", QStringLiteral("SMTP server port number"), 840);
    senderBox = box("senderBox", QStringLiteral("Your e-mail address"), 1440);
    // A plain caption with no buddy, since each radio button carries its own text.
    label(nullptr, QStringLiteral("Connection security"), 240, 2040, 4200, 255);
    const auto option = [&](const char *name, const QString &caption, double l, double w) {
        auto *o = new QRadioButton(caption, central);
        o->setObjectName(QString::fromLatin1(name));
        place(o, l, 2290, w, 315);
        return o;
    };
    securityNoneButton = option("securityNoneButton", QStringLiteral("None"), 240, 1000);
    securityStartTlsButton = option("securityStartTlsButton", QStringLiteral("STARTTLS"), 1300, 1400);
    securityTlsButton = option("securityTlsButton", QStringLiteral("SSL/TLS"), 2760, 1400);
    // The three options share the central widget as parent, so Qt's auto-exclusive radio buttons
    // keep exactly one checked, starting with None.
    securityNoneButton->setChecked(true);
    // Starts at 2640, below the radio row that ends at 2290 + 315 = 2605.
    userBox = box("userBox", QStringLiteral("User name (empty: no login)"), 2640);
    passwordBox = box("passwordBox", QStringLiteral("Password"), 3240);
    passwordBox->setEchoMode(QLineEdit::Password);
    caFileBox = box("caFileBox", QStringLiteral("Certificate authority file (optional)"), 3840);
    // Starts empty and is 420 high so two lines of text fit.
    passwordPlaceLabel = label("passwordPlaceLabel", QString(), 240, 4440, 4200, 420);
    saveSettingsButton = button("saveSettingsButton", "Save", "Save E-Alarm SMTP Settings", 240, 4900, 1200, 400);
    resetButton = button("resetButton", "Reset", "Empty SMTP server, your address and SMTP port number", 1560, 4900,
                      1200, 400);
    settingsExplanation = label("settingsExplanation", QString(), 240, 5380, 4200, 1000);
    // Hidden at the corner: this label and selectedFile hold text for the window's code, not for
    // the user.
    savedStatus = label("savedStatus", QString(), 0, 0, 600, 255);
    savedStatus->hide();

    // List area.
    eAlarmList = new QListWidget(central);
    eAlarmList->setObjectName(QStringLiteral("eAlarmList"));
    // The list has no caption label to act as buddy, so it is named directly.
    eAlarmList->setAccessibleName(QStringLiteral("Saved e-alarms"));
    place(eAlarmList, 4800, 500, 3000, 2200);
    selectedFile = label("selectedFile", QString(), 0, 0, 600, 255);
    selectedFile->hide();
    newButton = button("newButton", "New", "Add New E-Alarm", 4800, 2800, 720, 400);
    editButton = button("editButton", "Edit", "Test and Edit Selected E-Alarm", 5560, 2800, 720, 400);
    deleteButton = button("deleteButton", "Delete", "Delete Selected E-Alarm", 6320, 2800, 720, 400);
    listButton = button("listButton", "List", "List all Transaction Types", 7080, 2800, 720, 400);
    // The tooltip keeps its old words; a screen reader hears what the button does.
    listButton->setAccessibleName(QStringLiteral("List e-alarms"));
    listButton->setAccessibleDescription(QStringLiteral("Reads the saved e-alarms into the list again"));
    // The list buttons wear the main menu's icons; the hint shows the same.
    const std::pair<QPushButton *, const char *> pictures[] = {
        {newButton, "newIcon"}, {editButton, "editStocksIcon"}, {deleteButton, "deleteIcon"}, {listButton, "listIcon"}};
    // Each picture is scaled to fit 300 by 300 units, converted to pixels by tw, keeping its
    // aspect ratio.
    for (const auto &[b, holder] : pictures)
        static_cast<PictureButton *>(b)->setPicture(hintPicture(holder).scaled(tw(300), tw(300), Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation));
    // Starts as "E-Alarm OFF", matching m_switchOn's initial false.
    eAlarmSwitchButton = button("eAlarmSwitchButton", "E-Alarm OFF", "E-Alarm Switch", 8000, 500, 1400, 900);
    speakAsSwitch(eAlarmSwitchButton, QStringLiteral("E-Alarm switch"));
    switchHelpIcon = new HelpIcon(central);
    switchHelpIcon->setObjectName(QStringLiteral("switchHelpIcon"));
    place(switchHelpIcon, 9450, 500, 420, 420);
    // Two help icons on one window: this one says whose help it is.
    switchHelpIcon->setAccessibleName(QStringLiteral("E-Alarm switch help"));
    explanation = label("explanation", QString(), 4800, 3300, 5000, 1000);
    hintIcon = label("hintIcon", QString(), 9000, 1500, 720, 720);
    hideFromScreenReader(hintIcon); // it repeats the picture of the button under the pointer
    helpIcon = new HelpIcon(central);
    helpIcon->setObjectName(QStringLiteral("helpIcon"));
    place(helpIcon, 9600, 60, 420, 420);
    helpIcon->setToolTip(QStringLiteral("Display Help"));

    // Parented to this window, so it is destroyed with it; nothing here starts it.
    eAlarmTimer = new QTimer(this);
    eAlarmTimer->setObjectName(QStringLiteral("eAlarmTimer"));
    eAlarmTimer->setInterval(740);

    // Navigation row.
    alarmSwitchButton = button("alarmSwitchButton", "Alarm is off", "Turn Alarm ON and OFF", 240, 6500, 1200, 600);
    detailsButton = button("detailsButton", "Details",
                      "Connect to Internet gather  informations about your stocks and display them", 1500, 6500,
                      1200, 600);
    mainMenuButton = button("mainMenuButton", "Main Menu", "Show Main Menu", 2760, 6500, 1200, 600);
    editStocksButton = button("editStocksButton", "Edit Stocks", "Show Stock Edit Menu", 4020, 6500, 1200, 600);
    setupAlarmButton = button("setupAlarmButton", "Setup Alarm", "Show Alarm Setup Menu", 5280, 6500, 1200, 600);
    hideButton = button("hideButton", "Hide", "Minimize Valquor", 6540, 6500, 1200, 600);
    exitButton = button("exitButton", "Exit", "Exit Valquor Program", 7800, 6500, 1200, 600);

    statusPanels = new StatusPanels(this);
    statusPanels->setObjectName(QStringLiteral("statusPanels"));
    setStatusBar(statusPanels);
    statusPanels->addPanel(StatusPanels::Text, QStringLiteral("EMail Alarm Configuration"), 1);
    statusPanels->addPanel(StatusPanels::Text, QStringLiteral("EMail Alarm Configuration"), 1);
    statusPanels->addPanel(StatusPanels::Date);
    statusPanels->addPanel(StatusPanels::Time);
    // 10100 by 7900 covers the help icon ending at 9600 + 420 = 10020 and the navigation row
    // ending at 6500 + 600 = 7100, with room below for the status bar.
    resize(tw(10100), tw(7900));
}
