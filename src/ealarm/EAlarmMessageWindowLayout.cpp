/*
 * Builds the message window's controls: a fixed toolbar whose positions 1 and 6 are separators,
 * three captioned header boxes with default texts, the body editor, the status frame and a hidden
 * send button. The toolbar's actions are kept in Buttons by position, which the constructor uses
 * to route clicks, and layoutControls later sizes everything in the central widget.
 */
#include "EAlarmMessageWindow.h"

#include "ui/Bevel.h"
#include "ui/FocusTint.h"
#include "ui/ScreenReader.h"
#include "ui/WindowHelpers.h"

#include <QAbstractButton>

#include <QStyle>

// The controls of the message window, their captions, tooltips and defaults;
// their sizes follow the window (layoutControls()).
void EAlarmMessageWindow::setupUi()
{
    setObjectName(QStringLiteral("frmMailSender"));
    setWindowTitle(QStringLiteral("Valquor E-Alarm Message"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_tint = new FocusTint(this);

    // addToolBar puts the toolbar in the main window's toolbar area, outside the central widget
    // that layoutControls sizes.
    toolbar = addToolBar(QString());
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    // Index 0 of these tables is unused; a null tip marks a separator, so positions 1 and 6 get no
    // action and their SP_CustomBase icons are never used.
    const char *tips[8] = {nullptr, nullptr, "Test the Alarm (Send E-Mail Now)", "Open saved E-Alarm",
                           "Save E-Alarm", "Delete E-Alarm", nullptr, "Show Help"};
    const QStyle::StandardPixmap icons[8] = {
        QStyle::SP_CustomBase, QStyle::SP_CustomBase, QStyle::SP_ArrowForward, QStyle::SP_DialogOpenButton,
        QStyle::SP_DialogSaveButton, QStyle::SP_TrashIcon, QStyle::SP_CustomBase, QStyle::SP_DialogHelpButton};
    for (int i = 1; i <= 7; ++i) {
        if (!tips[i]) {
            Buttons[size_t(i)] = toolbar->addSeparator();
            continue;
        }
        QAction *a = toolbar->addAction(style()->standardIcon(icons[i]), QString());
        a->setToolTip(QString::fromLatin1(tips[i]));
        a->setText(QString::fromLatin1(tips[i])); // the name a screen reader speaks; the button shows the icon
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        Buttons[size_t(i)] = a;
    }
    // The toolbar's buttons are in the Tab order, pressed with Space or
    // Return, and the common ones have their usual keys.
    Buttons[2]->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    Buttons[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Buttons[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Buttons[0] is null and separators have no QAbstractButton widget, so both fail these checks
    // and are skipped.
    for (QAction *a : Buttons) {
        if (auto *b = a ? qobject_cast<QAbstractButton *>(toolbar->widgetForAction(a)) : nullptr) {
            b->setFocusPolicy(Qt::TabFocus);
            pressOnReturn(b);
        }
    }

    boxesBevel = new Bevel(central);
    boxesBevel->setObjectName(QStringLiteral("boxesBevel"));
    toolbarPanel = new QWidget(central);
    toolbarPanel->setObjectName(QStringLiteral("toolbarPanel"));
    const char *captions[3] = {"To:", "From:", "Subject :"};
    const char *boxTips[3] = {"Enter recipient email address", "From", "Subject"};
    // Only the recipient starts empty; From and subject already hold text, so typing an address is
    // enough to satisfy saveDocument's checks.
    const char *texts[3] = {"", "Valquor E-Alarm", "Stock Change"};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromLatin1(captions[i]), toolbarPanel);
        // Captions are placed once here in the same 420-unit rows layoutControls gives the boxes,
        // and are never moved afterwards.
        place(label, 60, 60 + i * 420, 900, 330);
        auto *box = new QLineEdit(QString::fromLatin1(texts[i]), toolbarPanel);
        box->setObjectName(QStringLiteral("headerBox%1").arg(i));
        box->setToolTip(QString::fromLatin1(boxTips[i]));
        m_tint->watch(box);
        headerBoxes[size_t(i)] = box;
        label->setBuddy(box);
    }
    bodyBevel = new Bevel(central);
    bodyBevel->setObjectName(QStringLiteral("bodyBevel"));
    bodyEdit = new QTextEdit(central);
    bodyEdit->setObjectName(QStringLiteral("bodyEdit"));
    bodyEdit->setAccessibleName(QStringLiteral("E-alarm text"));
    tabMovesOn(bodyEdit);
    bodyEdit->setToolTip(QStringLiteral("Enter short text you will like to receive from your e-alarm and click on "
                                     "the upper left button to test"));
    statusFrame = new QFrame(central);
    statusFrame->setObjectName(QStringLiteral("statusFrame"));
    statusFrame->setFrameShape(QFrame::Box);
    // Its 16x16 geometry matches the dots statusPicture draws.
    busyPicture = new QLabel(statusFrame);
    hideFromScreenReader(busyPicture); // statusLabel says the same in words
    busyPicture->setObjectName(QStringLiteral("busyPicture"));
    busyPicture->setGeometry(4, 4, 16, 16);
    // The caption is the first status shown; the client's statusChanged replaces it.
    statusLabel = new QLabel(QStringLiteral("Status : Ide"), statusFrame);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setGeometry(26, 2, 600, 20);

    // Hidden here; the constructor connects its clicked signal to sendLoadedEAlarm.
    sendLoadedButton = new QPushButton(central);
    sendLoadedButton->setObjectName(QStringLiteral("sendLoadedButton"));
    sendLoadedButton->hide();


    // The starting size in design units; layoutControls enlarges the window if the inner area
    // comes out under tw(4000).
    resize(tw(7500), tw(6000));
}
