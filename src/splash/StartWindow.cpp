/*
 * Runs the start-up window: once shown it centres itself and starts a timer that plays frames
 * taken from the main menu and swaps the AGREE colour each cycle. AGREE hides this window, shows
 * the main menu and, unless CheckStockLimit or a missing web host stops it, asks
 * UpdateCheck::probe whether this version is current. EXIT, Escape and closing the visible window
 * all end the program.
 */
#include "StartWindow.h"

#include "portfolio/StockFile.h"
#include "menu/MainMenuWindow.h"
#include "splash/UpdateCheck.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/ProgramEnd.h"
#include "util/FileHelpers.h"
#include "ui/Forms.h"
#include "ui/WindowHelpers.h"

#include <QCloseEvent>
#include <QKeyEvent>

StartWindow::StartWindow(QWidget *parent)
    : FormBase(parent)
{
    setupUi();

    connect(animationTimer, &QTimer::timeout, this, &StartWindow::animate);
    connect(agreeButton, &ClickLabel::clicked, this, &StartWindow::agree);
    connect(exitButton, &ClickLabel::clicked, this, &StartWindow::exitProgram);
    connect(helpIcon, &ClickLabel::clicked, this, &StartWindow::showHelp);
    // The help key clicks the help icon, so both reach showHelp.
    setHelpKey([this] { helpIcon->click(); });
}

void StartWindow::setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

void StartWindow::load()
{
    // Replaces the placeholder caption set in setupUi with the running version, e.g. "KARSE
    // VERSION 2.0.1".
    versionLabel->setText(QStringLiteral("KARSE VERSION ") + UpdateCheck::versionText());
    versionLabel->setToolTip(versionLabel->text());
}

void StartWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    centerOnScreen(this);
    // The timer runs only while the window is shown; hideEvent stops it.
    animationTimer->start();
}

void StartWindow::closeEvent(QCloseEvent *event)
{
    // Closing the start-up window without agreeing is EXIT: otherwise the
    // program would run on with no window at all.
    event->ignore();
    // Once AGREE has hidden the window, a close request is only ignored.
    if (isVisible())
        exitProgram();
}

void StartWindow::keyPressEvent(QKeyEvent *event)
{
    // Keypad Enter carries KeypadModifier, so it counts as unmodified; other keys and combinations
    // go to FormBase.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            exitButton->click();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            agreeButton->click();
            return;
        default:
            break;
        }
    }
    FormBase::keyPressEvent(event);
}

void StartWindow::hideEvent(QHideEvent *event)
{
    FormBase::hideEvent(event);
    // A hidden animation only costs time.
    animationTimer->stop();
}

void StartWindow::animate()
{
    // A cycle is 17 ticks: frames 1 to 16, then tick 17 resets the count to 0, so at 50 ms a cycle
    // lasts 850 ms.
    const int count = ++m_frameCount;
    if (count >= 1 && count <= 16) {
        // The first look at the frames creates the main menu, hidden.
        animation->setPixmap(Forms::mainMenu()->frame(count));
    } else if (count == 17) {
        animation->show();
        pleaseWait->hide();
        // The current colour picks the next, so AGREE alternates green and red once per cycle.
        const bool green = agreeButton->palette().color(QPalette::WindowText) == kAgreeGreen;
        setTextColor(agreeButton, green ? kExitRed : kAgreeGreen);
        m_frameCount = 0;
    }
}

void StartWindow::agree()
{
    hide();
    Forms::mainMenu()->show();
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
        Forms::mainMenu()->show();
        return;
    case UpdateCheck::Outcome::NewVersion:
        MsgBox(UpdateCheck::newVersionMessage(), MsgIcon::Information);
        ShellOpen(UpdateCheck::homePageUrl());
        // Only the NewVersion outcome ends the program, after the message and opening the home
        // page.
        EndProgram();
    }
}

void StartWindow::exitProgram()
{
    EndProgram();
}

void StartWindow::showHelp()
{
    openHelpPage(QStringLiteral("/help/valquor/"));
}
