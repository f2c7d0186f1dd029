// The start-up window's controls: built, named, placed and captioned here;
// what they do is in frmSplash.cpp.
#include "frmSplash.h"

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

void frmSplash::setupUi()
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
    lblCompanyProduct = makeLabel(central, "lblCompanyProduct", QStringLiteral("Drelmak"));
    QFont company = font();
    company.setPointSize(16);
    company.setBold(true);
    company.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    lblCompanyProduct->setFont(company);
    setTextColor(lblCompanyProduct, white);
    lblCompanyProduct->setGeometry(48, 36, 400, 36);

    QFont product = font();
    product.setPointSize(46);
    product.setBold(true);
    // Label1 is created before lblProductName so the title, as the later sibling, is drawn on top
    // of its shadow.
    Label1 = makeLabel(central, "Label1", QStringLiteral(" VALQUOR"));
    hideFromScreenReader(Label1); // the title's shadow: the title is read once
    Label1->setFont(product);
    setTextColor(Label1, QColor(0x1E, 0x1F, 0x6E));
    // Offset 4 pixels right and 4 down from the title at (40, 74), so the dark copy shows as a
    // drop shadow.
    Label1->setGeometry(44, 78, 620, 100);
    lblProductName = makeLabel(central, "lblProductName", QStringLiteral(" VALQUOR"));
    lblProductName->setFont(product);
    setTextColor(lblProductName, white);
    lblProductName->setGeometry(40, 74, 620, 100);

    // Only a placeholder: Form_Load sets the real version text before the window is used.
    LabelVersion = makeLabel(central, "LabelVersion", QStringLiteral("KARSE VERSION 2.0.0"));
    QFont version = font();
    version.setPointSize(12);
    version.setBold(true);
    LabelVersion->setFont(version);
    setTextColor(LabelVersion, QColor(0xF7, 0xC9, 0x48));
    LabelVersion->setGeometry(56, 178, 400, 28);

    Label2 = makeLabel(
        central, "Label2",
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
    Label2->setWordWrap(true);
    QFont notice = font();
    notice.setPointSize(11);
    Label2->setFont(notice);
    setTextColor(Label2, white);
    Label2->setGeometry(56, 440, 848, 170);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QFont choice = font();
    choice.setPointSize(22);
    choice.setBold(true);
    Label3 = new ClickLabel(QStringLiteral("AGREE"), central);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(choice);
    // Label3 starts green; Timer1_Timer compares its colour with kAgreeGreen to choose the next
    // one, so this starting colour must be one of the two it toggles between.
    setTextColor(Label3, kAgreeGreen);
    Label3->setToolTip(QStringLiteral("Click here if you Agree to this Drelmak terms"));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setGeometry(56, 630, 160, 50);
    Label5 = new ClickLabel(QStringLiteral("EXIT"), central);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(choice);
    setTextColor(Label5, kExitRed);
    Label5->setToolTip(QStringLiteral("Click here if you don't Agree to this Drelmak terms"));
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->setGeometry(780, 630, 140, 50);
    // Both choices are reached with Tab and taken with Return or Space;
    // AGREE has the focus first, so Return alone agrees.
    for (ClickLabel *choiceLabel : {Label3, Label5})
        choiceLabel->setFocusPolicy(Qt::TabFocus);

    Label9 = makeLabel(central, "Label9", QStringLiteral("Please  Wait..."));
    QFont wait = font();
    wait.setPointSize(14);
    wait.setItalic(true);
    Label9->setFont(wait);
    setTextColor(Label9, white);
    Label9->setGeometry(640, 230, 240, 30);

    // Image1 stays hidden until the first cycle ends, when it replaces Label9.
    Image1 = makeLabel(central, "Image1", QString());
    Image1->setAccessibleName(QStringLiteral("Valquor chart animation"));
    Image1->setGeometry(456, 72, 480, 360);
    Image1->hide();

    imgHELP = new HelpIcon(central);
    imgHELP->setObjectName(QStringLiteral("imgHELP"));
    imgHELP->setToolTip(QStringLiteral("Display Help"));
    imgHELP->setGeometry(900, 24, 28, 28);

    // Tab goes the way the eye reads: help at the top, then AGREE and EXIT.
    setTabOrder(imgHELP, Label3);
    setTabOrder(Label3, Label5);
    Label3->setFocus();

    // The window owns Timer1; setting only the interval here means it starts in showEvent, not at
    // construction.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    // Fixes the frameless window to the size its contents ask for, so it cannot be resized.
    setFixedSize(sizeHint());
}
