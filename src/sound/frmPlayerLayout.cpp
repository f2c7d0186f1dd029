// The sound window's controls: built, named, placed and captioned here; what
// they do is in frmPlayer.cpp.
#include "frmPlayer.h"

#include "ui/Art.h"
#include "ui/HelpIcon.h"
#include "ui/PictureButton.h"
#include "ui/WindowHelpers.h"

#include <QPainter>
#include <QStyle>
#include "ui/ScreenReader.h"

namespace {

// The small warning beside the frequency: checking too often.
QPixmap warningPicture()
{
    // Draws a 24 by 24 picture on a transparent ground: a yellow triangle with a thin black edge,
    // and an exclamation mark on the centre line x 12, made of a thick stroke from y 8 to 15 and a
    // dot at y 19.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 204, 0));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPolygon(QPolygonF({QPointF(12, 1.5), QPointF(22.5, 22), QPointF(1.5, 22)}));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(12, 8), QPointF(12, 15));
    p.drawPoint(QPointF(12, 19));
    return pm;
}

} // namespace

// Creates every control with the form as owner, names it, sets its rectangle through place and
// captions it; connecting the controls to their handlers happens in frmPlayer.cpp. Order matters
// in two places. lblActiveItem must exist before the buttons, because each one hands it to
// showHintOver. Frame1 must exist before the check boxes that are made inside it.
void frmPlayer::setupUi()
{
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("Valquor Sound Alarm"));
    setFixedSize(tw(7080), tw(6360));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("background"));
    // Mouse tracking makes the background report pointer moves even with no mouse button held, and
    // the installed filter sends those events through this form's eventFilter first.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);

    // Made before anything else, because every showHintOver call below takes this label and must
    // not get a null pointer.
    lblActiveItem = new QLabel(central);
    hideFromScreenReader(lblActiveItem); // it repeats the picture of the button under the pointer
    lblActiveItem->setObjectName(QStringLiteral("lblActiveItem"));
    lblActiveItem->setScaledContents(true);
    place(lblActiveItem, 6000, 120, 720, 720);

    // b is a reference to the member pointer, so assigning to it here fills the member itself; the
    // hint lambda captures b by value and so keeps the new widget's address.
    auto button = [&](QPushButton *&b, const char *name, const QString &caption, const QString &tip) {
        b = new QPushButton(caption, central);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        pressOnReturn(b);
        showHintOver(b, lblActiveItem, [this, b] { return hintPicture(b); });
    };

    // The player row along the top.
    button(cmdBrowse, "cmdBrowse", QStringLiteral("Select Sound"), QStringLiteral("Browse files "));
    button(cmdPlay, "cmdPlay", QStringLiteral("Play"), QStringLiteral("Start playing"));
    button(cmdPause, "cmdPause", QStringLiteral("Pause"), QStringLiteral("Pause playing"));
    button(cmdRew, "cmdRew", QStringLiteral("Rewind"), QStringLiteral(" Back"));
    button(cmdFF, "cmdFF", QStringLiteral("Forward"), QStringLiteral("Forward"));
    button(cmdStop, "cmdStop", QStringLiteral("Stop"), QStringLiteral("Stop playing"));
    // Standard style icons, so the player row follows the platform's own media symbols.
    cmdPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    cmdPause->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    cmdRew->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdFF->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    place(cmdBrowse, 120, 120, 1200, 615);
    place(cmdPlay, 1380, 120, 855, 615);
    place(cmdPause, 2295, 120, 855, 615);
    place(cmdRew, 3210, 120, 855, 615);
    place(cmdFF, 4125, 120, 855, 615);
    place(cmdStop, 5040, 120, 855, 615);
    // The designed widths were made for a smaller system font: keep every
    // caption whole beside its icon.
    for (QPushButton *b : {cmdBrowse, cmdPlay, cmdPause, cmdRew, cmdFF, cmdStop}) {
        // For example, a 10 point font becomes 8.5 points, and the icon shrinks to 12 by 12, so
        // caption and icon fit together in the 855-wide buttons.
        QFont small = b->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        b->setFont(small);
        b->setIconSize(QSize(12, 12));
    }

    Image3 = new HelpIcon(central);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true); // the shared icon, in this window's smaller place
    place(Image3, 6720, 120, 360, 360);

    textFile = new QLineEdit(central);
    textFile->setObjectName(QStringLiteral("textFile"));
    // The user cannot type a path here; only code changes the text.
    textFile->setReadOnly(true);
    textFile->setAccessibleName(QStringLiteral("Alarm sound file"));
    place(textFile, 120, 855, 6000, 315);

    // lblFrequency is placed inside this label's span, at 3150 to 3630 out of 120 to 4320, so the
    // number appears on the caption's line.
    Label3 = new QLabel(QStringLiteral("     Internet  Checking  Frequency:         min"), central);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setToolTip(QStringLiteral(
        "Scrolls from left to right and adjust how often are data updated off the internet"));
    showHintOver(Label3, lblActiveItem, [this] { return hintPicture(Label3); });
    place(Label3, 120, 1290, 4200, 285);
    lblFrequency = new QLabel(central);
    lblFrequency->setObjectName(QStringLiteral("lblFrequency"));
    lblFrequency->setAlignment(Qt::AlignCenter);
    place(lblFrequency, 3150, 1290, 480, 285);
    HScroll2 = new QScrollBar(Qt::Horizontal, central);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    // The range is the checking period in minutes, and 5 is the value the bar holds before any
    // settings are put in.
    HScroll2->setRange(1, 240);
    HScroll2->setValue(5);
    HScroll2->setAccessibleName(QStringLiteral("Internet checking frequency in minutes"));
    // A scroll bar takes no focus by itself; this one is a setting, moved
    // with the arrow keys (Page Up/Down by ten minutes, Home/End to the ends).
    HScroll2->setFocusPolicy(Qt::StrongFocus);
    // With the filter installed, the bar's events, such as key presses, reach this form's
    // eventFilter before the bar handles them.
    HScroll2->installEventFilter(this);
    place(HScroll2, 120, 1620, 4200, 255);
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(warningPicture());
    Image1->setScaledContents(true);
    Image1->setAccessibleName(QStringLiteral("Checking more often than every 2 minutes"));
    // Starts hidden, at 4440, just right of where the scroll bar ends at 4320.
    Image1->hide();
    place(Image1, 4440, 1500, 360, 360);

    VolSlider = new QSlider(Qt::Vertical, central);
    VolSlider->setObjectName(QStringLiteral("VolSlider"));
    VolSlider->setRange(0, 20);
    VolSlider->setInvertedAppearance(true); // 0 at the top
    VolSlider->setTickPosition(QSlider::TicksRight);
    VolSlider->setAccessibleName(QStringLiteral("Volume"));
    showHintOver(VolSlider, lblActiveItem, [this] { return hintPicture(VolSlider); });
    place(VolSlider, 6360, 1290, 480, 2040);

    Frame1 = new QGroupBox(central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);
    // Tracked and filtered like the background, so pointer moves over the frame's empty parts also
    // reach eventFilter.
    place(Frame1, 120, 1980, 6000, 1350);
    // The boxes are children of Frame1, so they show and hide with it. Each is 2700 wide, so the
    // two columns at 120 and 3000 do not overlap: 120 + 2700 is 2820.
    auto check = [&](QCheckBox *&c, const char *name, const QString &caption, const QString &tip,
                     double left, double top) {
        c = new QCheckBox(caption, Frame1);
        c->setObjectName(QString::fromLatin1(name));
        c->setToolTip(tip);
        place(c, left, top, 2700, 315);
    };
    const QString onTopTip =
        QStringLiteral("Check on will atempt to display Alarm on the top of otherWindows programs");
    check(OnTopCheck, "OnTopCheck", QStringLiteral("On the Top"), onTopTip, 120, 240);
    check(AlarmCheck, "AlarmCheck", QStringLiteral("ShowAlarm Detail"), onTopTip, 120, 720);
    check(WarningCheck, "WarningCheck", QStringLiteral("Show HIGH controls"),
          QStringLiteral("Enable tools for setting the stock HIGH numbers to zero"), 3000, 240);
    check(chkLoop, "chkLoop", QStringLiteral("Play Non-Stop"),
          QStringLiteral("Check on will loop playback untill Stop button is selected"), 3000, 720);

    txtAlarm = new QPlainTextEdit(central);
    txtAlarm->setObjectName(QStringLiteral("txtAlarm"));
    txtAlarm->setReadOnly(true);
    txtAlarm->setAccessibleName(QStringLiteral("Alarm detail"));
    txtAlarm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // Only the text colour changes, to light grey; the other palette roles keep what the
        // widget already had.
        QPalette pal = txtAlarm->palette();
        pal.setColor(QPalette::Text, QColor(224, 224, 224));
        txtAlarm->setPalette(pal);
    }
    place(txtAlarm, 120, 3450, 6720, 1350);
    picProgBack = new QFrame(central);
    picProgBack->setObjectName(QStringLiteral("picProgBack"));
    picProgBack->setFrameShape(QFrame::Panel);
    picProgBack->setFrameShadow(QFrame::Sunken);
    picProgBack->setAccessibleName(QStringLiteral("Sound progress"));
    picProgBack->hide();
    // The progress bar uses txtAlarm's left, top and width, so the two share the top of one
    // rectangle.
    place(picProgBack, 120, 3450, 6720, 360);
    picProg = new QFrame(picProgBack);
    picProg->setObjectName(QStringLiteral("picProg"));
    picProg->setAutoFillBackground(true);
    // The bar starts empty: zero width at the top-left of the panel's inner area, at full inner
    // height, so the sunken frame stays visible around it.
    picProg->setGeometry(picProgBack->contentsRect().left(), picProgBack->contentsRect().top(), 0,
                         picProgBack->contentsRect().height());

    lblStatus = new QLabel(central);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->hide();
    // Red, word-wrapped and at 85% of the font size, so a long reason fits its 3960 by 660 box; it
    // stays hidden until showSoundProblem gives it text.
    soundProblemLabel = new QLabel(central);
    soundProblemLabel->setObjectName(QStringLiteral("soundProblemLabel"));
    soundProblemLabel->setWordWrap(true);
    soundProblemLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    soundProblemLabel->setAccessibleName(QStringLiteral("Sound problem"));
    {
        QPalette pal = soundProblemLabel->palette();
        pal.setColor(QPalette::WindowText, QColor(192, 0, 0));
        soundProblemLabel->setPalette(pal);
        QFont small = soundProblemLabel->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        soundProblemLabel->setFont(small);
    }
    soundProblemLabel->hide();
    place(soundProblemLabel, 1740, 4860, 3960, 660);
    lblTimer = new QLabel(central);
    lblTimer->setObjectName(QStringLiteral("lblTimer"));
    place(lblTimer, 5760, 4920, 1080, 315);
    // Command1 gets an empty tooltip, unlike the other player buttons.
    button(Command1, "Command1", QStringLiteral("Save Settings"), QString());
    place(Command1, 120, 4920, 1500, 450);

    // Navigation row along the bottom, in the main menu's picture buttons.
    struct Nav
    {
        // A reference to the member pointer, so the loop below can fill Command2 through Command11
        // from the table.
        QPushButton *&button;
        const char *name, *caption, *tip, *hint;
    };
    const Nav row[] = {
        {Command2, "Command2", "Edit Stocks", "Show Stock Edit Menu", "lblEditStocks"},
        {Command3, "Command3", "Main Menu", "Show Main Menu", "lblMainMenu"},
        {Command6, "Command6", "Details",
         "Connect to Internet gather  informations about your stocks and display them", "lblDetails"},
        {Command7, "Command7", "Setup EAlarm", "Setup and save changes on your E- Alarm details", "lblsetupealarm"},
        {Command10, "Command10", "Alarm is off", "Turn Alarm ON and OFF", nullptr},
        {Command5, "Command5", "Hide", "Minimize Valquor", "lblHide"},
        {Command11, "Command11", "Exit", "Exit  Valquor Program", "lblExit"},
    };
    // Each button is 735 wide and the left edge steps by 795, leaving a gap of 60. The lefts run
    // 120, 915, 1710, 2505, 3300, 4095 and 4890, and the seventh button ends at 5625.
    double left = 120;
    for (const Nav &n : row) {
        auto *b = new PictureButton(QString::fromLatin1(n.caption), central);
        b->setObjectName(QString::fromLatin1(n.name));
        b->setToolTip(QString::fromLatin1(n.tip));
        // The alarm switch speaks through its caption and its blinking.
        if (n.hint)
            b->setPicture(Art::hintIcon(QString::fromLatin1(n.hint)));
        showHintOver(b, lblActiveItem, [this, b] { return hintPicture(b); });
        place(b, left, 5550, 735, 615);
        left += 795;
        // This assignment works although n is const: const applies to the struct, not to the
        // pointer that its reference member names.
        n.button = b;
    }

    // Never shown; as a widget it can still be clicked from code to apply the On the Top choice.
    cmdontop = new QPushButton(central);
    cmdontop->setObjectName(QStringLiteral("cmdontop"));
    cmdontop->setAccessibleName(QStringLiteral("Apply On the Top"));
    cmdontop->setVisible(false);

    // The timers are created stopped, with only their intervals set, so each runs only once
    // start() is called. As children of the form, they are deleted with it.
    playTimer = new QTimer(this);
    playTimer->setObjectName(QStringLiteral("playTimer"));
    playTimer->setInterval(1000);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(400);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(400);
}
