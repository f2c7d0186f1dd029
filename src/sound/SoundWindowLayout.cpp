// The sound window's controls: built, named, placed and captioned here; what
// they do is in SoundWindow.cpp.
#include "SoundWindow.h"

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
    // Draws a 24 by 24 picture on a transparent ground: a yellow triangle with a thin black
    // outline, then a thick stroke and a dot inside it that form an exclamation mark. warningIcon
    // scales it to whatever size it is placed at.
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

// Creates every control on one central widget, sets its place, caption, tip and object name, and
// creates the three timers with their intervals. It makes no signal connections and starts no
// timer, so a control's value set here does not yet reach any handler.
void SoundWindow::setupUi()
{
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("Valquor Sound Alarm"));
    // The window cannot be resized, so the fixed places given to place() below stay lined up with
    // each other.
    setFixedSize(tw(7080), tw(6360));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("background"));
    // Mouse tracking plus the filter lets this window's eventFilter see pointer moves over the
    // bare background even with no mouse button held.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);

    // The hint label is made before any button because the button and check lambdas and each
    // showHintOver call hand it this pointer.
    hintIcon = new QLabel(central);
    hideFromScreenReader(hintIcon); // it repeats the picture of the button under the pointer
    hintIcon->setObjectName(QStringLiteral("hintIcon"));
    hintIcon->setScaledContents(true);
    place(hintIcon, 6000, 120, 720, 720);

    // b is a reference to the member pointer, so assigning the new button here fills the member
    // itself. The hint lambda captures the new pointer by value, not the reference. Return presses
    // the button, and while the pointer is over it hintIcon shows hintPicture(b).
    auto button = [&](QPushButton *&b, const char *name, const QString &caption, const QString &tip) {
        b = new QPushButton(caption, central);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        pressOnReturn(b);
        showHintOver(b, hintIcon, [this, b] { return hintPicture(b); });
    };

    // The player row along the top.
    button(selectSoundButton, "selectSoundButton", QStringLiteral("Select Sound"), QStringLiteral("Browse files "));
    button(playButton, "playButton", QStringLiteral("Play"), QStringLiteral("Start playing"));
    button(pauseButton, "pauseButton", QStringLiteral("Pause"), QStringLiteral("Pause playing"));
    button(rewindButton, "rewindButton", QStringLiteral("Rewind"), QStringLiteral(" Back"));
    button(forwardButton, "forwardButton", QStringLiteral("Forward"), QStringLiteral("Forward"));
    button(stopButton, "stopButton", QStringLiteral("Stop"), QStringLiteral("Stop playing"));
    // These standard icons also become the hint: hintPicture returns a button's own icon at 48 by
    // 48 whenever the icon is not null.
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    pauseButton->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    rewindButton->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    forwardButton->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    stopButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    place(selectSoundButton, 120, 120, 1200, 615);
    place(playButton, 1380, 120, 855, 615);
    place(pauseButton, 2295, 120, 855, 615);
    place(rewindButton, 3210, 120, 855, 615);
    place(forwardButton, 4125, 120, 855, 615);
    place(stopButton, 5040, 120, 855, 615);
    // The designed widths were made for a smaller system font: keep every
    // caption whole beside its icon.
    for (QPushButton *b : {selectSoundButton, playButton, pauseButton, rewindButton, forwardButton, stopButton}) {
        // Each player button's font shrinks to 85 percent of its size; a 10 point font, for
        // example, becomes 8.5 points. Each icon is held to 12 by 12.
        QFont small = b->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        b->setFont(small);
        b->setIconSize(QSize(12, 12));
    }

    helpIcon = new HelpIcon(central);
    helpIcon->setObjectName(QStringLiteral("helpIcon"));
    helpIcon->setScaledContents(true); // the shared icon, in this window's smaller place
    place(helpIcon, 6720, 120, 360, 360);

    soundFileBox = new QLineEdit(central);
    soundFileBox->setObjectName(QStringLiteral("soundFileBox"));
    // Read only, so the path can change only from code such as the chooser. The text-change
    // handler therefore sees whole paths, not each typed letter.
    soundFileBox->setReadOnly(true);
    soundFileBox->setAccessibleName(QStringLiteral("Alarm sound file"));
    place(soundFileBox, 120, 855, 6000, 315);

    // The run of spaces before "min" leaves a gap in the caption. frequencyLabel, placed at 3150
    // inside the caption's 120 to 4320 span, shows the number in that gap.
    frequencyCaption = new QLabel(QStringLiteral("     Internet  Checking  Frequency:         min"), central);
    frequencyCaption->setObjectName(QStringLiteral("frequencyCaption"));
    frequencyCaption->setToolTip(QStringLiteral(
        "Scrolls from left to right and adjust how often are data updated off the internet"));
    showHintOver(frequencyCaption, hintIcon, [this] { return hintPicture(frequencyCaption); });
    place(frequencyCaption, 120, 1290, 4200, 285);
    frequencyLabel = new QLabel(central);
    frequencyLabel->setObjectName(QStringLiteral("frequencyLabel"));
    frequencyLabel->setAlignment(Qt::AlignCenter);
    place(frequencyLabel, 3150, 1290, 480, 285);
    frequencyScroll = new QScrollBar(Qt::Horizontal, central);
    frequencyScroll->setObjectName(QStringLiteral("frequencyScroll"));
    // The range 1 to 240 bounds the value any stored setting can put here, and 5 is what shows
    // before settings are applied.
    frequencyScroll->setRange(1, 240);
    frequencyScroll->setValue(5);
    frequencyScroll->setAccessibleName(QStringLiteral("Internet checking frequency in minutes"));
    // A scroll bar takes no focus by itself; this one is a setting, moved
    // with the arrow keys (Page Up/Down by ten minutes, Home/End to the ends).
    frequencyScroll->setFocusPolicy(Qt::StrongFocus);
    // With this filter, the window's eventFilter remaps the arrow and page keys before the scroll
    // bar handles them itself.
    frequencyScroll->installEventFilter(this);
    place(frequencyScroll, 120, 1620, 4200, 255);
    warningIcon = new QLabel(central);
    warningIcon->setObjectName(QStringLiteral("warningIcon"));
    warningIcon->setPixmap(warningPicture());
    warningIcon->setScaledContents(true);
    warningIcon->setAccessibleName(QStringLiteral("Checking more often than every 2 minutes"));
    // Hidden from the start: it is shown only when the frequency drops below 2.
    warningIcon->hide();
    place(warningIcon, 4440, 1500, 360, 360);

    volumeSlider = new QSlider(Qt::Vertical, central);
    volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    volumeSlider->setRange(0, 20);
    volumeSlider->setInvertedAppearance(true); // 0 at the top
    volumeSlider->setTickPosition(QSlider::TicksRight);
    volumeSlider->setAccessibleName(QStringLiteral("Volume"));
    showHintOver(volumeSlider, hintIcon, [this] { return hintPicture(volumeSlider); });
    place(volumeSlider, 6360, 1290, 480, 2040);

    // The frame gets mouse tracking and this window's filter so that pointer moves over its empty
    // parts also reach eventFilter.
    optionsFrame = new QGroupBox(central);
    optionsFrame->setObjectName(QStringLiteral("optionsFrame"));
    optionsFrame->setMouseTracking(true);
    optionsFrame->installEventFilter(this);
    place(optionsFrame, 120, 1980, 6000, 1350);
    // Each check box is a child of optionsFrame, so left and top are measured inside the frame,
    // not the window. Every box is 2700 by 315.
    auto check = [&](QCheckBox *&c, const char *name, const QString &caption, const QString &tip,
                     double left, double top) {
        c = new QCheckBox(caption, optionsFrame);
        c->setObjectName(QString::fromLatin1(name));
        c->setToolTip(tip);
        place(c, left, top, 2700, 315);
    };
    const QString onTopTip =
        QStringLiteral("Check on will atempt to display Alarm on the top of otherWindows programs");
    check(onTopBox, "onTopBox", QStringLiteral("On the Top"), onTopTip, 120, 240);
    check(alarmDetailBox, "alarmDetailBox", QStringLiteral("ShowAlarm Detail"), onTopTip, 120, 720);
    check(showHighBox, "showHighBox", QStringLiteral("Show HIGH controls"),
          QStringLiteral("Enable tools for setting the stock HIGH numbers to zero"), 3000, 240);
    check(loopBox, "loopBox", QStringLiteral("Play Non-Stop"),
          QStringLiteral("Check on will loop playback untill Stop button is selected"), 3000, 720);

    alarmDetailText = new QPlainTextEdit(central);
    alarmDetailText->setObjectName(QStringLiteral("alarmDetailText"));
    alarmDetailText->setReadOnly(true);
    alarmDetailText->setAccessibleName(QStringLiteral("Alarm detail"));
    alarmDetailText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QPalette pal = alarmDetailText->palette();
        // Light grey text. The alarm blink later swaps the text between red and this same grey.
        pal.setColor(QPalette::Text, QColor(224, 224, 224));
        alarmDetailText->setPalette(pal);
    }
    // The detail text and progressBack take the same place, from 120 at 3450 across 6720. The
    // progress panel is hidden, so only one of the two shows at a time.
    place(alarmDetailText, 120, 3450, 6720, 1350);
    progressBack = new QFrame(central);
    progressBack->setObjectName(QStringLiteral("progressBack"));
    progressBack->setFrameShape(QFrame::Panel);
    progressBack->setFrameShadow(QFrame::Sunken);
    progressBack->setAccessibleName(QStringLiteral("Sound progress"));
    progressBack->hide();
    place(progressBack, 120, 3450, 6720, 360);
    // The filled part is a child of the panel and starts with zero width at the panel's contents
    // rectangle. Playback widens it in proportion to the time played.
    progressBar = new QFrame(progressBack);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setAutoFillBackground(true);
    progressBar->setGeometry(progressBack->contentsRect().left(), progressBack->contentsRect().top(), 0,
                         progressBack->contentsRect().height());

    // Never shown. It still holds the status text that playback writes to it.
    playStatus = new QLabel(central);
    playStatus->setObjectName(QStringLiteral("playStatus"));
    playStatus->hide();
    soundProblemLabel = new QLabel(central);
    soundProblemLabel->setObjectName(QStringLiteral("soundProblemLabel"));
    soundProblemLabel->setWordWrap(true);
    soundProblemLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    soundProblemLabel->setAccessibleName(QStringLiteral("Sound problem"));
    {
        QPalette pal = soundProblemLabel->palette();
        // Dark red, in a font 85 percent of normal size, and word-wrapped inside its 3960 by 660
        // box. It stays hidden until some reason text is set.
        pal.setColor(QPalette::WindowText, QColor(192, 0, 0));
        soundProblemLabel->setPalette(pal);
        QFont small = soundProblemLabel->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        soundProblemLabel->setFont(small);
    }
    soundProblemLabel->hide();
    place(soundProblemLabel, 1740, 4860, 3960, 660);
    elapsedLabel = new QLabel(central);
    elapsedLabel->setObjectName(QStringLiteral("elapsedLabel"));
    place(elapsedLabel, 5760, 4920, 1080, 315);
    button(saveSettingsButton, "saveSettingsButton", QStringLiteral("Save Settings"), QString());
    place(saveSettingsButton, 120, 4920, 1500, 450);

    // Navigation row along the bottom, in the main menu's picture buttons.
    struct Nav
    {
        // A reference member, so the loop below can write each new button straight into its own
        // window member.
        QPushButton *&button;
        const char *name, *caption, *tip, *hint;
    };
    // The row's order is the left-to-right order on screen. Each button is 735 wide and the next
    // starts 795 on, leaving a gap of 60; the third button, for example, starts at 120 + 2 × 795 =
    // 1710.
    const Nav row[] = {
        {editStocksButton, "editStocksButton", "Edit Stocks", "Show Stock Edit Menu", "editStocksIcon"},
        {mainMenuButton, "mainMenuButton", "Main Menu", "Show Main Menu", "mainMenuIcon"},
        {detailsButton, "detailsButton", "Details",
         "Connect to Internet gather  informations about your stocks and display them", "detailsIcon"},
        {eAlarmSetupButton, "eAlarmSetupButton", "Setup EAlarm", "Setup and save changes on your E- Alarm details", "setupEAlarmIcon"},
        {alarmSwitchButton, "alarmSwitchButton", "Alarm is off", "Turn Alarm ON and OFF", nullptr},
        {hideButton, "hideButton", "Hide", "Minimize Valquor", "hideIcon"},
        {exitButton, "exitButton", "Exit", "Exit  Valquor Program", "exitIcon"},
    };
    double left = 120;
    for (const Nav &n : row) {
        auto *b = new PictureButton(QString::fromLatin1(n.caption), central);
        b->setObjectName(QString::fromLatin1(n.name));
        b->setToolTip(QString::fromLatin1(n.tip));
        // The alarm switch speaks through its caption and its blinking.
        if (n.hint)
            b->setPicture(Art::hintIcon(QString::fromLatin1(n.hint)));
        showHintOver(b, hintIcon, [this, b] { return hintPicture(b); });
        place(b, left, 5550, 735, 615);
        left += 795;
        // This assignment goes through the reference even though n is const, because const on the
        // struct does not reach what a reference member refers to.
        n.button = b;
    }

    // Never placed and never shown; it exists only to be pressed from code.
    applyOnTopButton = new QPushButton(central);
    applyOnTopButton->setObjectName(QStringLiteral("applyOnTopButton"));
    applyOnTopButton->setAccessibleName(QStringLiteral("Apply On the Top"));
    applyOnTopButton->setVisible(false);

    // All three timers are children of the window and stay stopped until a handler starts them.
    playTimer = new QTimer(this);
    playTimer->setObjectName(QStringLiteral("playTimer"));
    playTimer->setInterval(1000);
    alarmBlinkTimer = new QTimer(this);
    alarmBlinkTimer->setObjectName(QStringLiteral("alarmBlinkTimer"));
    alarmBlinkTimer->setInterval(400);
    warningBlinkTimer = new QTimer(this);
    warningBlinkTimer->setObjectName(QStringLiteral("warningBlinkTimer"));
    warningBlinkTimer->setInterval(400);
}
