// The main menu's controls and shared pictures: built, named, placed and
// captioned here; what they do is in MainMenuWindow.cpp.
#include "MainMenuWindow.h"

#include "ui/Art.h"
#include "ui/ScreenReader.h"

// Builds, in this order: the background as central widget, the seven-button row, the hint and help
// icons, and the hidden scrolling text. Then come the hidden picture holders, the status bar and
// the timers, and last a fixed size. The holders must exist before frame(16) is drawn on the
// background.
void MainMenuWindow::setupUi()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Valquor Main Menu"));
    setWindowIcon(Art::programIcon());

    m_background = new PictureBackground(this);
    m_background->setObjectName(QStringLiteral("background"));
    QPalette pal = m_background->palette();
    pal.setColor(QPalette::Window, QColor(0x2E, 0x2F, 0x8F));
    m_background->setPalette(pal);
    setCentralWidget(m_background);
    QWidget *central = m_background;

    // Each entry gives where to store the button, its object name, caption, tooltip and the name
    // of its icon picture.
    const struct
    {
        PictureButton **button;
        const char *name;
        const char *caption;
        const char *tip;
        const char *hint;
    } row[] = {
        {&editStocksButton, "editStocksButton", "Edit Stocks", "Show Stock Edit Menu", "editStocksIcon"},
        {&detailsButton, "detailsButton", "Details",
         "Connect to Internet gather  informations about your stocks and display them", "detailsIcon"},
        {&setupAlarmButton, "setupAlarmButton", "Setup Alarm", "Setup and save changes on your Alarm details", "setupAlarmIcon"},
        {&alarmSwitchButton, "alarmSwitchButton", "Alarm is off", "Turn Alarm ON and OFF", "alarmOffIcon"},
        {&eAlarmSetupButton, "eAlarmSetupButton", "Setup E-Alarm", "Setup and save changes on your E- Alarm details",
         "setupEAlarmIcon"},
        {&hideButton, "hideButton", "Hide", "Minimize Valquor", "hideIcon"},
        {&exitButton, "exitButton", "Exit", "Close Valquor Program", "exitIcon"},
    };
    // These are design units. Button i sits at 847 + 795·i; for example, Exit (i = 6) sits at
    // 5617. Each button is 735 wide, leaving a 60-unit gap.
    const double rowTop = 5490, rowLeft = 847;
    int i = 0;
    QWidget *previous = nullptr;
    for (const auto &b : row) {
        auto *button = new PictureButton(QString::fromLatin1(b.caption), central);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.tip));
        place(button, rowLeft + i * 795, rowTop, 735, 615);
        // The alarm switch speaks through its caption and its blinking.
        if (b.button != &alarmSwitchButton)
            button->setPicture(Art::hintIcon(QString::fromLatin1(b.hint)));
        // The Tab order follows the row left to right, each button chained after the previous one.
        if (previous)
            setTabOrder(previous, button);
        previous = button;
        *b.button = button;
        ++i;
    }

    hintIcon = new QLabel(central);
    hideFromScreenReader(hintIcon); // it repeats the picture of the button under the pointer
    hintIcon->setObjectName(QStringLiteral("hintIcon"));
    // Positioned in design units but sized 48x48 in pixels, the same size as the shared icons it
    // repeats.
    hintIcon->setGeometry(tw(6360), tw(120), 48, 48);

    helpIcon = new HelpIcon(central);
    helpIcon->setObjectName(QStringLiteral("helpIcon"));
    helpIcon->setToolTip(QStringLiteral("Display Help"));
    helpIcon->setGeometry(tw(120), tw(120), 28, 28);
    // Help sits above the row, first in the Tab order; the row has the focus.
    setTabOrder(helpIcon, editStocksButton);
    editStocksButton->setFocus();

    alarmTextScroll = new QLabel(central);
    alarmTextScroll->setObjectName(QStringLiteral("alarmTextScroll"));
    alarmTextScroll->setTextFormat(Qt::PlainText); // a message like "<ACME>" shows as typed
    QPalette green = alarmTextScroll->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0xFF, 0x00));
    alarmTextScroll->setPalette(green);
    QFont alarmFont = alarmTextScroll->font();
    alarmFont.setBold(true);
    alarmTextScroll->setFont(alarmFont);
    // Starts at m_alarmLeft's initial 120, the same value scrollAlarmText steps down from.
    alarmTextScroll->move(tw(m_alarmLeft), tw(5100));
    alarmTextScroll->hide();

    // The shared pictures, kept in hidden holders.
    editStocksIcon = holder("editStocksIcon", Art::hintIcon(QStringLiteral("editStocksIcon")));
    detailsIcon = holder("detailsIcon", Art::hintIcon(QStringLiteral("detailsIcon")));
    setupAlarmIcon = holder("setupAlarmIcon", Art::hintIcon(QStringLiteral("setupAlarmIcon")));
    setupEAlarmIcon = holder("setupEAlarmIcon", Art::hintIcon(QStringLiteral("setupEAlarmIcon")));
    hideIcon = holder("hideIcon", Art::hintIcon(QStringLiteral("hideIcon")));
    exitIcon = holder("exitIcon", Art::hintIcon(QStringLiteral("exitIcon")));
    alarmOnIcon = holder("alarmOnIcon", Art::hintIcon(QStringLiteral("alarmOnIcon")));
    alarmOffIcon = holder("alarmOffIcon", Art::hintIcon(QStringLiteral("alarmOffIcon")));
    mainMenuIcon = holder("mainMenuIcon", Art::hintIcon(QStringLiteral("mainMenuIcon")));
    refreshIcon = holder("refreshIcon", Art::hintIcon(QStringLiteral("refreshIcon")));
    deleteIcon = holder("deleteIcon", Art::hintIcon(QStringLiteral("deleteIcon")));
    newIcon = holder("newIcon", Art::hintIcon(QStringLiteral("newIcon")));
    saveIcon = holder("saveIcon", Art::hintIcon(QStringLiteral("saveIcon")));
    listIcon = holder("listIcon", Art::hintIcon(QStringLiteral("listIcon")));
    deleteAllIcon = holder("deleteAllIcon", Art::hintIcon(QStringLiteral("deleteAllIcon")));
    clearAllHighsIcon = holder("clearAllHighsIcon", Art::hintIcon(QStringLiteral("clearAllHighsIcon")));
    browseIcon = holder("browseIcon", Art::hintIcon(QStringLiteral("browseIcon")));
    indicatorOnPicture = holder("indicatorOnPicture", Art::statusPicture(true));
    indicatorOffPicture = holder("indicatorOffPicture", Art::statusPicture(false));
    // The QByteArray behind each name lives until holder returns, and holder copies the name into
    // a QString.
    for (int n = 1; n <= 16; ++n)
        transitionFrames[n - 1] = holder(QStringLiteral("transitionFrame%1").arg(n).toLatin1().constData(), Art::transitionFrame(n));
    // The background starts on the last frame, which is also where every transition ends.
    m_background->setPicture(frame(16));

    statusPanels = new StatusPanels(this);
    statusPanels->setObjectName(QStringLiteral("statusPanels"));
    setStatusBar(statusPanels);
    // Two text panels both start as "Ready"; panel 1 is then overwritten by transition
    // destinations and e-alarm status.
    statusPanels->addPanel(StatusPanels::Text, QStringLiteral("Ready"), 1);
    statusPanels->addPanel(StatusPanels::Text, QStringLiteral("Ready"), 1);
    statusPanels->addPanel(StatusPanels::Date);
    statusPanels->addPanel(StatusPanels::Time);

    checkingTimer = new QTimer(this);
    checkingTimer->setObjectName(QStringLiteral("checkingTimer"));
    // Only intervals are set here. The checking timer starts on alarm switch-on, the transition
    // timer on a button click, and the scroll timer when the window shows with alarm text.
    checkingTimer->setInterval(750);
    transitionTimer = new QTimer(this);
    transitionTimer->setObjectName(QStringLiteral("transitionTimer"));
    transitionTimer->setInterval(20);
    alarmScrollTimer = new QTimer(this);
    alarmScrollTimer->setObjectName(QStringLiteral("alarmScrollTimer"));
    alarmScrollTimer->setInterval(10);

    // The client area is pinned to 7200x6195 design units, and the window is fixed at the
    // resulting size hint, so it cannot be resized.
    const QSize client(tw(7200), tw(6195));
    m_background->setMinimumSize(client);
    m_background->setMaximumSize(client);
    setFixedSize(sizeHint());
}

// Holders are hidden labels on the background, never shown; other code reads their pixmaps.
QLabel *MainMenuWindow::holder(const char *name, const QPixmap &picture)
{
    auto *label = new QLabel(m_background);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(picture);
    label->hide();
    return label;
}
