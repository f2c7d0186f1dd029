// The start-up window's controls: built, named, placed and captioned here;
// what they do is in StartWindow.cpp.
#include "StartWindow.h"

#include "ui/Art.h"
#include "ui/PictureBackground.h"
#include "ui/ScreenReader.h"

namespace {

// Each label is a child of parent, so Qt deletes it with the window; the Latin-1 name becomes its
// object name.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

void StartWindow::setupUi()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Valquor")); // no caption bar to read it from
    setWindowIcon(Art::programIcon());
    // With no frame there is no caption bar, which is why the title stays empty and the accessible
    // name carries the product name.
    setWindowFlag(Qt::FramelessWindowHint);

    // The background holds every control; its palette Window colour is set before the splash
    // picture is given.
    auto *central = new PictureBackground(this);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    central->setPalette(pal);
    central->setPicture(Art::splashBackground());
    setCentralWidget(central);
    // The window's fixed size below comes from sizeHint, which follows this fixed 960 by 720
    // central widget.
    central->setFixedSize(960, 720);

    const QColor white(Qt::white);
    makerLabel = makeLabel(central, "makerLabel", QStringLiteral("Drelmak"));
    QFont company = font();
    company.setPointSize(16);
    company.setBold(true);
    company.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    makerLabel->setFont(company);
    setTextColor(makerLabel, white);
    makerLabel->setGeometry(48, 36, 400, 36);

    QFont product = font();
    product.setPointSize(46);
    product.setBold(true);
    // The shadow is created before the title so the title, as the later sibling, is drawn on top
    // of it.
    productShadow = makeLabel(central, "productShadow", QStringLiteral(" VALQUOR"));
    hideFromScreenReader(productShadow); // the title's shadow: the title is read once
    productShadow->setFont(product);
    setTextColor(productShadow, QColor(0x1E, 0x1F, 0x6E));
    // Offset 4 pixels right and 4 down from the title at (40, 74), so the dark copy shows as a
    // drop shadow.
    productShadow->setGeometry(44, 78, 620, 100);
    productName = makeLabel(central, "productName", QStringLiteral(" VALQUOR"));
    productName->setFont(product);
    setTextColor(productName, white);
    productName->setGeometry(40, 74, 620, 100);

    // Only a placeholder: load sets the real version text before the window is used.
    versionLabel = makeLabel(central, "versionLabel", QStringLiteral("KARSE VERSION 2.0.0"));
    QFont version = font();
    version.setPointSize(12);
    version.setBold(true);
    versionLabel->setFont(version);
    setTextColor(versionLabel, QColor(0xF7, 0xC9, 0x48));
    versionLabel->setGeometry(56, 178, 400, 28);

    noticeText = makeLabel(
        central, "noticeText",
        QStringLiteral(
            "This software connects to a free internet data source. Drelmak does not control and cannot "
            "guarantee how long that data source will be available. In case that source becomes temporarily "
            "or permanently unavailable in its current format, this software will start generating errors or "
            "stop functioning. If this occurs, Drelmak cannot be held liable. Drelmak cannot be held liable "
            "for the accuracy of the data or information from the free Internet source. The end user operates "
            "this program at their own risk and must accept full responsibility for decisions and actions "
            "taken based upon the information provided by this program since Drelmak cannot guarantee either "
            "the data or calculations."));
    // Word wrap lets the long notice fill the 848 by 170 box, starting at its top left corner.
    noticeText->setWordWrap(true);
    QFont notice = font();
    notice.setPointSize(11);
    noticeText->setFont(notice);
    setTextColor(noticeText, white);
    noticeText->setGeometry(56, 440, 848, 170);
    noticeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QFont choice = font();
    choice.setPointSize(22);
    choice.setBold(true);
    agreeButton = new ClickLabel(QStringLiteral("AGREE"), central);
    agreeButton->setObjectName(QStringLiteral("agreeButton"));
    agreeButton->setFont(choice);
    // AGREE starts green; animate compares its colour with kAgreeGreen to choose the next one, so
    // this starting colour must be one of the two it toggles between.
    setTextColor(agreeButton, kAgreeGreen);
    agreeButton->setToolTip(QStringLiteral("Click here if you Agree to this Drelmak terms"));
    agreeButton->setCursor(Qt::PointingHandCursor);
    agreeButton->setGeometry(56, 630, 160, 50);
    exitButton = new ClickLabel(QStringLiteral("EXIT"), central);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    exitButton->setFont(choice);
    setTextColor(exitButton, kExitRed);
    exitButton->setToolTip(QStringLiteral("Click here if you don't Agree to this Drelmak terms"));
    exitButton->setCursor(Qt::PointingHandCursor);
    exitButton->setGeometry(780, 630, 140, 50);
    // Both choices are reached with Tab and taken with Return or Space;
    // AGREE has the focus first, so Return alone agrees.
    for (ClickLabel *choiceLabel : {agreeButton, exitButton})
        choiceLabel->setFocusPolicy(Qt::TabFocus);

    pleaseWait = makeLabel(central, "pleaseWait", QStringLiteral("Please  Wait..."));
    QFont wait = font();
    wait.setPointSize(14);
    wait.setItalic(true);
    pleaseWait->setFont(wait);
    setTextColor(pleaseWait, white);
    pleaseWait->setGeometry(640, 230, 240, 30);

    // The animation stays hidden until the first cycle ends, when it replaces the Please Wait
    // text.
    animation = makeLabel(central, "animation", QString());
    animation->setAccessibleName(QStringLiteral("Valquor chart animation"));
    animation->setGeometry(456, 72, 480, 360);
    animation->hide();

    helpIcon = new HelpIcon(central);
    helpIcon->setObjectName(QStringLiteral("helpIcon"));
    helpIcon->setToolTip(QStringLiteral("Display Help"));
    helpIcon->setGeometry(900, 24, 28, 28);

    // Tab goes the way the eye reads: help at the top, then AGREE and EXIT.
    setTabOrder(helpIcon, agreeButton);
    setTabOrder(agreeButton, exitButton);
    agreeButton->setFocus();

    // The window owns the timer; setting only the interval here means it starts in showEvent, not
    // at construction.
    animationTimer = new QTimer(this);
    animationTimer->setObjectName(QStringLiteral("animationTimer"));
    animationTimer->setInterval(50);
    // Fixes the frameless window to the size its contents ask for, so it cannot be resized.
    setFixedSize(sizeHint());
}
