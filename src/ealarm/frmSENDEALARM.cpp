/*
 * Shows a small, always-on-top black window while an e-alarm goes out: a drawn envelope, a yellow
 * heading, the recipient in green and the send status in red, above a STOP button. A 300 ms timer,
 * started on load, copies the message window's status line and To box into the labels. Once the
 * main menu caption reads the sending-error text, the timer shows that caption and panel 1
 * instead. Form_Unload stops the timer, unloads the message window and turns the e-alarm switch
 * off.
 */
#include "frmSENDEALARM.h"

#include "ealarm/frmConfig.h"
#include "ealarm/frmMailSender.h"
#include "ui/Forms.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel *colouredLabel(const char *name, const QString &text, const QColor &colour, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The envelope is a 40x26 rectangle, and two lines from its top corners meet at (24, 28) to form
// the flap.
QPixmap frmSENDEALARM::picture()
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QPen(QColor(0x30, 0x30, 0x80), 2));
    p.drawRect(4, 12, 40, 26);
    p.drawLine(4, 12, 24, 28);
    p.drawLine(44, 12, 24, 28);
    return pm;
}

frmSENDEALARM::frmSENDEALARM(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSENDEALARM"));
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    QPalette bg = central->palette();
    bg.setColor(QPalette::Window, Qt::black);
    central->setPalette(bg);
    central->setAutoFillBackground(true);

    Label1 = colouredLabel("Label1", QStringLiteral("NOW SENDING E-ALARM TO:"), Qt::yellow, central);
    Label3 = colouredLabel("Label3", QStringLiteral("E-ALARM"), QColor(0x00, 0xFF, 0x00), central);
    // Label2 stays empty until the first timer tick fills in the status.
    Label2 = colouredLabel("Label2", QString(), Qt::red, central);
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture());
    Image1->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("STOP"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("STOP"));

    auto *layout = new QVBoxLayout(central);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    layout->addWidget(Label3);
    layout->addWidget(Label2);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    resize(tw(4500), tw(3000));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &frmSENDEALARM::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &frmSENDEALARM::Command1_Click);
}

void frmSENDEALARM::Form_Load()
{
    Timer1->start();
}

void frmSENDEALARM::Form_Activate()
{
    // Topmost whenever it is activated; the flag is already set, so only
    // raise it above the others again.
    raise();
}

void frmSENDEALARM::Command1_Click()
{
    // STOP just closes the window; closeEvent and Form_Unload do the rest.
    close();
}

void frmSENDEALARM::closeEvent(QCloseEvent *event)
{
    event->accept();
    Forms::unload(this);
}

void frmSENDEALARM::Form_Unload()
{
    // Closing this window by any path ends the sending: the message window
    // goes and the e-alarm switch turns off.
    Timer1->stop();
    if (frmMailSender *mail = Forms::mailSenderIfLoaded())
        Forms::unload(mail);
    if (frmConfig *config = Forms::configIfLoaded())
        config->switchOff();
}

void frmSENDEALARM::Timer1_Timer()
{
    if (frmMailSender *mail = Forms::mailSenderIfLoaded()) {
        Label2->setText(mail->lblStatus->text());
        Label3->setText(mail->txtMail[0]->text());
    }
    // This check runs after the copy, so within one tick the error text replaces the status and
    // recipient.
    if (MainMenuMarks::caption() == kErrorSendingCaption) {
        Label3->setText(MainMenuMarks::caption());
        Label2->setText(MainMenuMarks::panel1());
    }
}
