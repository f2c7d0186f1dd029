/*
 * Builds the sending window as a topmost, captionless black panel holding a vertical stack: the
 * picture, three bold centred coloured labels and a centred STOP button. It also creates the 300
 * ms display timer, which load() starts.
 */
#include "SendingWindow.h"

#include "ui/ScreenReader.h"
#include "ui/WindowHelpers.h"

#include <QVBoxLayout>

namespace {

// The colour goes into the label's own palette as WindowText, the role QLabel paints its text
// with, so the black background of the central widget stays behind it.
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

// The labels, the picture and STOP, one above the other on black.
void SendingWindow::setupUi()
{
    setObjectName(QStringLiteral("frmSENDEALARM"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Sending e-alarms")); // no caption to read it from
    // Set here, before the window is first shown, so activated() only needs to raise it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    QPalette bg = central->palette();
    bg.setColor(QPalette::Window, Qt::black);
    central->setPalette(bg);
    // Without auto-fill the palette's black Window colour would not be painted behind the
    // children.
    central->setAutoFillBackground(true);

    headingLabel = colouredLabel("headingLabel", QStringLiteral("NOW SENDING E-ALARM TO:"), Qt::yellow, central);
    recipientLabel = colouredLabel("recipientLabel", QStringLiteral("E-ALARM"), QColor(0x00, 0xFF, 0x00), central);
    statusLabel = colouredLabel("statusLabel", QString(), Qt::red, central);
    pictureLabel = new QLabel(central);
    hideFromScreenReader(pictureLabel); // the labels say what is sent
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setPixmap(picture());
    pictureLabel->setAlignment(Qt::AlignCenter);
    stopButton = new QPushButton(QStringLiteral("STOP"), central);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    stopButton->setToolTip(QStringLiteral("STOP"));
    pressOnReturn(stopButton);

    auto *layout = new QVBoxLayout(central);
    layout->addWidget(pictureLabel);
    layout->addWidget(headingLabel);
    layout->addWidget(recipientLabel);
    layout->addWidget(statusLabel);
    // Stretch 0 and horizontal centring keep STOP at its own width instead of spanning the column.
    layout->addWidget(stopButton, 0, Qt::AlignHCenter);
    resize(tw(4500), tw(3000));

    displayTimer = new QTimer(this);
    displayTimer->setObjectName(QStringLiteral("displayTimer"));
    displayTimer->setInterval(300);
}
