#include "frmMain.h"

#include "state/AlarmState.h"
#include "state/AppSettings.h"
#include "ui/ExitValquor.h"
#include "ui/Forms.h"
#include "state/LastRun.h"
#include "portfolio/StockFile.h"
#include "ealarm/frmConfig.h"
#include "ealarm/frmSENDEALARM.h"
#include "portfolio/frmNewStock.h"
#include "quotes/RefreshGuard.h"
#include "quotes/frmDetails.h"
#include "sound/frmPlayer.h"
#include "util/AppFolder.h"
#include "util/Clock.h"
#include "util/Dialogs.h"
#include "util/ProgramEnd.h"
#include "util/FileHelpers.h"
#include "util/Values.h"
#include "ui/AlarmSwitchButton.h"
#include "ui/Art.h"
#include "ui/Press.h"
#include "ui/WindowHelpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

// Destinations of the transition, held as the text of status panel 1.
const QString kToEditor = QStringLiteral("Edit Stock");
const QString kToDetails = QStringLiteral("Conecting to the Internet");

QString defaultSound()
{
    return AppFolder::file(QStringLiteral("phone.wav"));
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : FormBase(parent)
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
    lblActiveItem->setObjectName(QStringLiteral("lblActiveItem"));
    lblActiveItem->setGeometry(tw(6360), tw(120), 48, 48);

    imgHELP = new ClickLabel(central);
    imgHELP->setObjectName(QStringLiteral("imgHELP"));
    imgHELP->setPixmap(Art::helpIcon());
    imgHELP->setToolTip(QStringLiteral("Display Help"));
    imgHELP->setCursor(Qt::PointingHandCursor);
    imgHELP->setGeometry(tw(120), tw(120), 28, 28);

    lblALARM = new QLabel(central);
    lblALARM->setObjectName(QStringLiteral("lblALARM"));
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
    lblcount = new QLabel(QStringLiteral("0"), central);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    lblcount->hide();
    m_background->setPicture(frame(16));

    // Hint pictures: each button shows its icon; the alarm switch the one of
    // its state; the background clears it.
    const std::pair<QWidget *, QLabel *> hints[] = {
        {Command2, lblEditStocks}, {Command6, lblDetails}, {Command5, lblSetupAlarm},
        {Command7, lblsetupealarm}, {Command1, lblHide},   {Command11, lblExit},
    };
    for (const auto &[button, icon] : hints)
        showHintOver(button, lblActiveItem, [icon] { return icon->pixmap(); });
    showHintOver(Command4, lblActiveItem,
                 [this] { return (alarmIsOn() ? lblAlarm1 : lblAlarm2)->pixmap(); });
    connect(m_background, &PictureBackground::pointerMoved, lblActiveItem, &QLabel::clear);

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

    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMain::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMain::Command5_Click);
    followAlarmSwitch(Command4);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &frmMain::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command11, &QPushButton::clicked, this, &frmMain::Command11_Click);
    connect(imgHELP, &ClickLabel::clicked, this, &frmMain::imgHELP_Click);
    connect(AlarmTimer, &QTimer::timeout, this, &frmMain::AlarmTimer_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);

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

QPixmap frmMain::frame(int number) const
{
    return number >= 1 && number <= 16 ? Image[number - 1]->pixmap() : QPixmap();
}

void frmMain::Form_Load()
{
    // alarmsettings.inf, pushed into the sound and details windows (both
    // loaded hidden on the way).
    LoadSettings();
    if (ProgramEnded())
        return; // the details window's load found too many stocks
    // Every start refreshes the quotes once.
    Press(Forms::details()->Command1);
    // The editor's fields are the buffer of the current stock.
    Forms::newStock();
}

void frmMain::Form_Activate()
{
    lblActiveItem->show();
    checkLastRun();
}

void frmMain::Form_Unload()
{
    // The program lives as long as its main menu.
    EndProgram();
}

void frmMain::checkLastRun()
{
    if (m_checkingLastRun)
        return; // the question's own box re-activates the window
    m_checkingLastRun = true;
    const QDate today = appClock().today();
    // The first run asks nothing; the record comes with the first exit.
    if (QFileInfo::exists(LastRun::path())) {
        QString line;
        if (LastRun::readDateLine(&line) && LastRun::highsMayBeStale(line, today)
            && MsgBox(LastRun::resetQuestion(line), MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes) {
            Press(Command2);
            frmNewStock *editor = Forms::newStock();
            Press(editor->Command8);
            Press(editor->Command3);
        }
        LastRun::write(today);
    }
    m_checkingLastRun = false;
}

void frmMain::pisedatum()
{
    LastRun::write(appClock().today());
}

void frmMain::closeEvent(QCloseEvent *event)
{
    event->ignore();
    ExitValquor(ExitRecord::Write);
}

void frmMain::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!m_placed) {
        centerOnScreen(this);
        m_placed = true;
    }
    if (!lblALARM->isHidden())
        Timer2->start();
}

void frmMain::hideEvent(QHideEvent *event)
{
    FormBase::hideEvent(event);
    // Nobody sees the text scroll now; keep the program idle.
    Timer2->stop();
}

void frmMain::Command2_Click()
{
    if (CheckStockLimit())
        return;
    sbStatusBar->setPanelText(1, kToEditor);
    Timer1->start();
    if (frmNewStock *editor = Forms::newStockIfLoaded(); editor && editor->isMinimized())
        editor->setWindowState(editor->windowState() & ~Qt::WindowMinimized);
}

void frmMain::Command6_Click()
{
    sbStatusBar->setPanelText(1, kToDetails);
    Timer1->start();
}

void frmMain::Timer1_Timer()
{
    lblActiveItem->hide();
    const int count = lblcount->text().toInt() + 1;
    lblcount->setText(QString::number(count));
    if (count >= 1 && count <= 16)
        m_background->setPicture(frame(count));
    const QString destination = sbStatusBar->panelText(1);
    // Quotes are fetched while the animation finishes.
    if (count == 5 && destination == kToDetails)
        Press(Forms::details()->Command1);
    if (count == 17) {
        if (destination == kToEditor) {
            Forms::newStock()->show();
            hide();
        } else if (destination == kToDetails) {
            Forms::details()->show();
            hide();
        }
        lblcount->setText(QStringLiteral("0"));
        Timer1->stop();
    }
}

void frmMain::Command5_Click()
{
    frmPlayer *player = Forms::player();
    if (FileExists(defaultSound())) {
        if (player->textFile->text().isEmpty())
            player->textFile->setText(defaultSound());
        player->show();
        hide();
        return;
    }
    if (!player->textFile->text().isEmpty()) {
        player->show();
        hide();
        return;
    }
    MsgBox(QStringLiteral(" Please select the Alarm file"));
    player->show();
    hide();
    Press(player->cmdBrowse);
}

void frmMain::Command7_Click()
{
    if (!DirExists(AppFolder::alarmFolder()))
        QDir().mkdir(AppFolder::alarmFolder()); // a failure shows in the e-alarm windows
    if (!FileExists(AppFolder::file(QStringLiteral("ealarmsettings.inf"))))
        MsgBox(QStringLiteral("Your email alarm needs to be setup and tested before you can use it "),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Setup E Alarm!"));
    Forms::config()->show();
    hide();
}

void frmMain::Command1_Click()
{
    showMinimized();
}

void frmMain::Command11_Click()
{
    ExitValquor(ExitRecord::Write);
}

void frmMain::imgHELP_Click()
{
    ShellOpen(AppFolder::webUrl(QStringLiteral("/help/valquor/mainmenu.htm")));
}

bool frmMain::alarmIsOn() const
{
    return alarmSwitch().isOn();
}

void frmMain::switchAlarmOff(AlarmSwitch::Look look)
{
    alarmSwitch().switchOff(look);
    AlarmTimer->stop();
}

void frmMain::Command4_Click()
{
    frmNewStock *editor = Forms::newStock();
    if (editor->List1->count() > 0)
        editor->List1->setCurrentRow(0);
    if (editor->List1->count() == 0 || editor->List1->item(0)->text().isEmpty()) {
        if (MsgBox(QStringLiteral("You need at least one saved stock file in order to enable alarm. "
                                  "Do you want to start creating new stock file now ?"),
                   MsgIcon::None, MsgButtons::YesNo)
            == MsgAnswer::Yes) {
            Press(Command2);
            Press(editor->cmdNew);
        }
        return;
    }

    frmPlayer *player = Forms::player();
    if (player->textFile->text().isEmpty() && FileExists(defaultSound()))
        player->textFile->setText(defaultSound());
    if (player->textFile->text().isEmpty()) {
        MsgBox(QStringLiteral("Please select Alarm Sound"));
        Press(Command5);
        Press(player->cmdBrowse);
        return;
    }

    if (alarmIsOn()) {
        switchAlarmOff();
        Command4->setPicture(QPixmap());
        AlarmState().lblalarmcount = QStringLiteral("0");
    } else {
        alarmSwitch().switchOn();
        AlarmTimer->start();
    }

    frmConfig *config = Forms::config();
    if (alarmIsOn() && config->Command9->text() == QLatin1String("E-Alarm OFF")) {
        if (MsgBox(QStringLiteral("E-Alarm is currently off...\r\nTurn the e-alarm alarm on?"), MsgIcon::None,
                   MsgButtons::YesNo)
            != MsgAnswer::No) {
            Press(Command7);
            if (FileExists(AppFolder::file(QStringLiteral("ealarmsettings.inf"))))
                Press(config->Command9);
        }
    }
}

int frmMain::checkingMinutes() const
{
    // The sound window shows the live value; the settings hold it otherwise.
    bool ok = false;
    double minutes = 0;
    if (frmPlayer *player = Forms::playerIfLoaded())
        minutes = Values::toNumber(player->lblFrequency->text(), &ok);
    if (!ok)
        minutes = Values::toNumber(AppSettings().lbl3, &ok);
    // A broken value must not turn the check into a refresh at every tick.
    return ok && minutes >= 1 ? int(minutes) : 1;
}

void frmMain::AlarmTimer_Timer()
{
    // Never start a check while e-alarms are being sent.
    if (frmSENDEALARM *sending = Forms::sendEAlarmIfLoaded(); sending && sending->isVisible())
        return;

    frmPlayer *player = Forms::player();
    if (!FileExists(player->textFile->text())) {
        player->textFile->clear();
        player->update();
    }
    if (player->textFile->text().isEmpty()) {
        for (QPushButton *b : {player->cmdPause, player->cmdStop, player->cmdRew, player->cmdFF})
            b->setEnabled(false);
        player->chkLoop->setCheckState(Qt::PartiallyChecked);
        switchAlarmOff();
        Press(Command5);
        Press(player->cmdBrowse);
        MsgBox(QStringLiteral("Alarm sound file is missing. Please select the new Alarm Sound"));
        return;
    }

    alarmSwitch().blink();

    const int count = AlarmState().lblalarmcount.toInt() + 1;
    AlarmState().lblalarmcount = QString::number(count);
    if (count < checkingMinutes() * 60)
        return;
    AlarmState().lblalarmcount = QStringLiteral("0");
    // A check that comes due inside a running refresh (its message boxes keep
    // the timers going) is skipped; the next period checks again.
    if (RefreshGuard::running())
        return;

    Press(Forms::details()->Command1);
    if (frmNewStock *editor = Forms::newStockIfLoaded())
        editor->hide();
    player->hide();

    if (!AlarmState().lblALARM.isEmpty()) {
        lblALARM->setText(AlarmState().lblALARM);
        lblALARM->adjustSize();
        lblALARM->show();
        player->txtAlarm->show();
        hide();
        player->showNormal();
        player->update();
        if (player->OnTopCheck->isChecked())
            Press(player->cmdontop);
        Press(player->cmdPlay);
        player->cmdStop->setEnabled(true);
        if (FileExists(player->textFile->text()))
            Press(player->cmdPlay);
        else
            player->Timer1->start();
    }

    const bool anyShown = (Forms::detailsIfLoaded() && Forms::detailsIfLoaded()->isVisible()) || isVisible()
                          || (Forms::newStockIfLoaded() && Forms::newStockIfLoaded()->isVisible())
                          || player->isVisible();
    if (!anyShown)
        show();
}

void frmMain::Timer2_Timer()
{
    m_alarmLeft -= 20;
    if (m_alarmLeft == -6000)
        m_alarmLeft = 6000;
    if (lblALARM->text() != AlarmState().lblALARM) {
        lblALARM->setText(AlarmState().lblALARM);
        lblALARM->adjustSize();
    }
    // Repaint in steps of at least two pixels: the same speed at half the
    // repaints.
    const int x = tw(m_alarmLeft);
    if (std::abs(x - lblALARM->x()) >= 2)
        lblALARM->move(x, lblALARM->y());
}
