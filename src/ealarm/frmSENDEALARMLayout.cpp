/*
 * Builds the sending window from three bold, centred, word-wrapping labels in yellow, green and
 * red, a picture and a STOP button, stacked in one vertical layout on a black background. The
 * window stays on top and has an empty title, so the accessible name is what carries its purpose.
 * Timer1 is created here with its 300 ms interval, but it is neither connected nor started.
 */
#include "frmSENDEALARM.h"

#include "ui/ScreenReader.h"
#include "ui/WindowHelpers.h"

#include <QVBoxLayout>

namespace {

// Gives a label a bold font, centred and wrapped text, and a WindowText colour set through its own
// palette. The object name is built from Latin-1 bytes, so names must stay plain ASCII.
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
void frmSENDEALARM::setupUi()
{
    setObjectName(QStringLiteral("frmSENDEALARM"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Sending e-alarms")); // no caption to read it from
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    QPalette bg = central->palette();
    bg.setColor(QPalette::Window, Qt::black);
    central->setPalette(bg);
    central->setAutoFillBackground(true);

    Label1 = colouredLabel("Label1", QStringLiteral("NOW SENDING E-ALARM TO:"), Qt::yellow, central);
    Label3 = colouredLabel("Label3", QStringLiteral("E-ALARM"), QColor(0x00, 0xFF, 0x00), central);
    Label2 = colouredLabel("Label2", QString(), Qt::red, central);
    Image1 = new QLabel(central);
    hideFromScreenReader(Image1); // the labels say what is sent
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture());
    Image1->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("STOP"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("STOP"));
    pressOnReturn(Command1);

    auto *layout = new QVBoxLayout(central);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    layout->addWidget(Label3);
    layout->addWidget(Label2);
    // STOP is added with an alignment, so it keeps its own width in the middle instead of
    // stretching across the column like the labels.
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    // The size is given in design units and goes through tw, the same conversion the main menu
    // uses for its positions.
    resize(tw(4500), tw(3000));

    // The timer is parented to the window, so it is deleted with the window.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
}
