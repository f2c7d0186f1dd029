// The main menu's controls and shared pictures: built, named, placed and
// captioned here; what they do is in frmMain.cpp.
#include "frmMain.h"

#include "ui/Art.h"
#include "ui/ScreenReader.h"

void frmMain::setupUi()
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

    const struct
    {
        PictureButton **button;
        const char *name;
        const char *caption;
        const char *tip;
        const char *hint;
    } row[] = {
        {&Command2, "Command2", "Edit Stocks", "Show Stock Edit Menu", "lblEditStocks"},
        {&Command6, "Command6", "Details",
         "Connect to Internet gather  informations about your stocks and display them", "lblDetails"},
        {&Command5, "Command5", "Setup Alarm", "Setup and save changes on your Alarm details", "lblSetupAlarm"},
        {&Command4, "Command4", "Alarm is off", "Turn Alarm ON and OFF", "lblAlarm2"},
        {&Command7, "Command7", "Setup E-Alarm", "Setup and save changes on your E- Alarm details",
         "lblsetupealarm"},
        {&Command1, "Command1", "Hide", "Minimize Valquor", "lblHide"},
        {&Command11, "Command11", "Exit", "Close Valquor Program", "lblExit"},
    };
    const double rowTop = 5490, rowLeft = 847;
    int i = 0;
    QWidget *previous = nullptr;
    for (const auto &b : row) {
        auto *button = new PictureButton(QString::fromLatin1(b.caption), central);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.tip));
        place(button, rowLeft + i * 795, rowTop, 735, 615);
        // The alarm switch speaks through its caption and its blinking.
        if (b.button != &Command4)
            button->setPicture(Art::hintIcon(QString::fromLatin1(b.hint)));
        if (previous)
            setTabOrder(previous, button);
        previous = button;
        *b.button = button;
        ++i;
    }

    lblActiveItem = new QLabel(central);
    hideFromScreenReader(lblActiveItem); // it repeats the picture of the button under the pointer
    lblActiveItem->setObjectName(QStringLiteral("lblActiveItem"));
    lblActiveItem->setGeometry(tw(6360), tw(120), 48, 48);

    imgHELP = new HelpIcon(central);
    imgHELP->setObjectName(QStringLiteral("imgHELP"));
    imgHELP->setToolTip(QStringLiteral("Display Help"));
    imgHELP->setGeometry(tw(120), tw(120), 28, 28);
    // Help sits above the row, first in the Tab order; the row has the focus.
    setTabOrder(imgHELP, Command2);
    Command2->setFocus();

    lblALARM = new QLabel(central);
    lblALARM->setObjectName(QStringLiteral("lblALARM"));
    lblALARM->setTextFormat(Qt::PlainText); // a message like "<ACME>" shows as typed
    QPalette green = lblALARM->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0xFF, 0x00));
    lblALARM->setPalette(green);
    QFont alarmFont = lblALARM->font();
    alarmFont.setBold(true);
    lblALARM->setFont(alarmFont);
    lblALARM->move(tw(m_alarmLeft), tw(5100));
    lblALARM->hide();

    // The shared pictures, kept in hidden holders.
    lblEditStocks = holder("lblEditStocks", Art::hintIcon(QStringLiteral("lblEditStocks")));
    lblDetails = holder("lblDetails", Art::hintIcon(QStringLiteral("lblDetails")));
    lblSetupAlarm = holder("lblSetupAlarm", Art::hintIcon(QStringLiteral("lblSetupAlarm")));
    lblsetupealarm = holder("lblsetupealarm", Art::hintIcon(QStringLiteral("lblsetupealarm")));
    lblHide = holder("lblHide", Art::hintIcon(QStringLiteral("lblHide")));
    lblExit = holder("lblExit", Art::hintIcon(QStringLiteral("lblExit")));
    lblAlarm1 = holder("lblAlarm1", Art::hintIcon(QStringLiteral("lblAlarm1")));
    lblAlarm2 = holder("lblAlarm2", Art::hintIcon(QStringLiteral("lblAlarm2")));
    lblMainMenu = holder("lblMainMenu", Art::hintIcon(QStringLiteral("lblMainMenu")));
    lblRefresh = holder("lblRefresh", Art::hintIcon(QStringLiteral("lblRefresh")));
    lblDelete = holder("lblDelete", Art::hintIcon(QStringLiteral("lblDelete")));
    lblNew = holder("lblNew", Art::hintIcon(QStringLiteral("lblNew")));
    lblSave = holder("lblSave", Art::hintIcon(QStringLiteral("lblSave")));
    lblList = holder("lblList", Art::hintIcon(QStringLiteral("lblList")));
    lblDeleteAll = holder("lblDeleteAll", Art::hintIcon(QStringLiteral("lblDeleteAll")));
    lblAllMaxHigh = holder("lblAllMaxHigh", Art::hintIcon(QStringLiteral("lblAllMaxHigh")));
    lblBrowse = holder("lblBrowse", Art::hintIcon(QStringLiteral("lblBrowse")));
    imgStatusON = holder("imgStatusON", Art::statusPicture(true));
    imgStatusOFF = holder("imgStatusOFF", Art::statusPicture(false));
    for (int n = 1; n <= 16; ++n)
        Image[n - 1] = holder(QStringLiteral("Image%1").arg(n).toLatin1().constData(), Art::transitionFrame(n));
    m_background->setPicture(frame(16));

    sbStatusBar = new StatusPanels(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("Ready"), 1);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("Ready"), 1);
    sbStatusBar->addPanel(StatusPanels::Date);
    sbStatusBar->addPanel(StatusPanels::Time);

    AlarmTimer = new QTimer(this);
    AlarmTimer->setObjectName(QStringLiteral("AlarmTimer"));
    AlarmTimer->setInterval(750);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10);

    const QSize client(tw(7200), tw(6195));
    m_background->setMinimumSize(client);
    m_background->setMaximumSize(client);
    setFixedSize(sizeHint());
}

QLabel *frmMain::holder(const char *name, const QPixmap &picture)
{
    auto *label = new QLabel(m_background);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(picture);
    label->hide();
    return label;
}
