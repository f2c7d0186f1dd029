/*
 * Runs the start-up window: once shown it centres itself and starts a timer that plays frames
 * taken from the main menu and swaps the AGREE colour each cycle. AGREE hides this window, shows
 * the main menu and, unless CheckStockLimit or a missing web host stops it, asks
 * UpdateCheck::probe whether this version is current. EXIT, Escape and closing the visible window
 * all end the program.
 */
#include "frmSplash.h"

#include "portfolio/StockFile.h"
#include "menu/frmMain.h"
#include "splash/UpdateCheck.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/ProgramEnd.h"
#include "util/FileHelpers.h"
#include "ui/Forms.h"
#include "ui/WindowHelpers.h"

#include <QCloseEvent>
#include <QKeyEvent>

frmSplash::frmSplash(QWidget *parent)
    : FormBase(parent)
{
    setupUi();

    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    connect(Label3, &ClickLabel::clicked, this, &frmSplash::Label3_Click);
    connect(Label5, &ClickLabel::clicked, this, &frmSplash::Label5_Click);
    connect(imgHELP, &ClickLabel::clicked, this, &frmSplash::imgHELP_Click);
    // The help key clicks imgHELP, so both reach imgHELP_Click.
    setHelpKey([this] { imgHELP->click(); });
}

void frmSplash::setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

void frmSplash::Form_Load()
{
    // Replaces the placeholder caption set in setupUi with the running version, e.g. "KARSE
    // VERSION 2.0.1".
    LabelVersion->setText(QStringLiteral("KARSE VERSION ") + UpdateCheck::versionText());
    LabelVersion->setToolTip(LabelVersion->text());
}

void frmSplash::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    centerOnScreen(this);
    // Timer1 runs only while the window is shown; hideEvent stops it.
    Timer1->start();
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    // Closing the start-up window without agreeing is EXIT: otherwise the
    // program would run on with no window at all.
    event->ignore();
    // Once AGREE has hidden the window, a close request is only ignored.
    if (isVisible())
        Label5_Click();
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Keypad Enter carries KeypadModifier, so it counts as unmodified; other keys and combinations
    // go to FormBase.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            Label5->click();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            Label3->click();
            return;
        default:
            break;
        }
    }
    FormBase::keyPressEvent(event);
}

void frmSplash::hideEvent(QHideEvent *event)
{
    FormBase::hideEvent(event);
    // A hidden animation only costs time.
    Timer1->stop();
}

void frmSplash::Timer1_Timer()
{
    // A cycle is 17 ticks: frames 1 to 16, then tick 17 resets the count to 0, so at 50 ms a cycle
    // lasts 850 ms.
    const int count = ++m_frameCount;
    if (count >= 1 && count <= 16) {
        // The first look at the frames creates the main menu, hidden.
        Image1->setPixmap(Forms::main()->frame(count));
    } else if (count == 17) {
        Image1->show();
        Label9->hide();
        // The current colour picks the next, so Label3 alternates green and red once per cycle.
        const bool green = Label3->palette().color(QPalette::WindowText) == kAgreeGreen;
        setTextColor(Label3, green ? kExitRed : kAgreeGreen);
        m_frameCount = 0;
    }
}

void frmSplash::Label3_Click()
{
    hide();
    Forms::main()->show();
    // A true result skips the update check, with the main menu already showing.
    if (CheckStockLimit())
        return;
    // Only a web host the user chose is asked; without one there is nothing
    // to check and nothing to tell.
    if (!AppFolder::webHostChosen())
        return;
    switch (UpdateCheck::probe()) {
    case UpdateCheck::Outcome::NoHomePage:
        MsgBox(UpdateCheck::noHomePageMessage(), MsgIcon::Information);
        return;
    case UpdateCheck::Outcome::Current:
        hide();
        Forms::main()->show();
        return;
    case UpdateCheck::Outcome::NewVersion:
        MsgBox(UpdateCheck::newVersionMessage(), MsgIcon::Information);
        ShellOpen(UpdateCheck::homePageUrl());
        // Only the NewVersion outcome ends the program, after the message and opening the home
        // page.
        EndProgram();
    }
}

void frmSplash::Label5_Click()
{
    EndProgram();
}

void frmSplash::imgHELP_Click()
{
    openHelpPage(QStringLiteral("/help/valquor/"));
}
