// What a user reads and hears on the windows: every caption whole inside its
// button, the editor's help line whole inside the window, and a name for
// every control that a screen reader speaks.
#include "TestSeams.h"

#include "ui/Forms.h"
#include "ui/PictureButton.h"
#include "menu/frmMain.h"
#include "portfolio/frmNewStock.h"
#include "quotes/frmDetails.h"
#include "sound/frmPlayer.h"
#include "splash/frmSplash.h"
#include "ui/ClickLabel.h"
#include "util/AppFolder.h"

#include <QAccessible>
#include <QtTest>

namespace {

FormBase *window(const QString &name)
{
    if (name == u"frmMain")
        return Forms::main();
    if (name == u"frmNewStock")
        return Forms::newStock();
    if (name == u"frmPlayer")
        return Forms::player();
    if (name == u"frmSplash")
        return Forms::splash();
    if (name == u"frmDetails")
        return Forms::details();
    return nullptr;
}

// Pixels of the three-pixel band inside the bevel that differ from the
// face: ink of a caption that runs into the edge.
int inkAtTheEdges(PictureButton *b)
{
    const QImage face = b->grab().toImage();
    const QRgb plain = b->palette().color(QPalette::Button).rgb();
    const int w = face.width(), h = face.height();
    int ink = 0;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const bool band = y <= 3 || y >= h - 4 || x <= 3 || x >= w - 4;
            if (band && face.pixel(x, y) != plain)
                ++ink;
        }
    }
    return ink;
}

// What a screen reader says for the control.
QString spokenName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

// Every control of the window a user can meet: boxes, check boxes, buttons,
// sliders and scroll bars, lists, clickable pictures, and the pictures that
// stand for a state.
QList<QWidget *> controlsOf(FormBase *form, const QStringList &indicators)
{
    QList<QWidget *> controls;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                             || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)
                             || qobject_cast<ClickLabel *>(w) || indicators.contains(w->objectName());
        // Sliders, and scroll bars of their own (not those of a box or a list).
        const QWidget *holder = w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr;
        const bool slider = qobject_cast<QAbstractSlider *>(w) && !qobject_cast<const QAbstractScrollArea *>(holder);
        if (control || slider)
            controls << w;
    }
    return controls;
}

} // namespace

class TestLegibility : public QObject
{
    Q_OBJECT
private slots:
    void captionsFitTheirButtons_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *form : {"frmMain", "frmNewStock", "frmPlayer"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void captionsFitTheirButtons()
    {
        QFETCH(QString, form);
        TestApp app;
        FormBase *w = window(form);
        const QList<PictureButton *> buttons = w->findChildren<PictureButton *>();
        QVERIFY(!buttons.isEmpty());
        // The alarm switch's two captions too.
        for (const QString &alarm : {QStringLiteral("Alarm is off"), QStringLiteral("Alarm is ON")}) {
            for (PictureButton *b : buttons) {
                if (b->objectName() == u"Command4" && form == u"frmMain")
                    b->setText(alarm);
                if (b->objectName() == u"Command10")
                    b->setText(alarm);
                QVERIFY2(inkAtTheEdges(b) == 0, qPrintable(b->objectName() + u' ' + b->text()));
            }
        }
    }

    void editorHelpLineIsShownWhole()
    {
        TestApp app;
        frmNewStock *w = Forms::newStock();
        w->show();
        QLabel *help = w->lblhelp;
        QVERIFY(w->centralWidget()->rect().contains(help->geometry()));
        const QList<QWidget *> controls = w->centralWidget()->findChildren<QWidget *>();
        for (const bool armed : {false, true}) {
            for (QCheckBox *c : {w->Check1, w->Check2, w->Check3, w->Check4})
                c->setChecked(armed);
            for (QWidget *c : controls) {
                help->clear();
                QEvent enter(QEvent::Enter);
                QApplication::sendEvent(c, &enter);
                if (help->text().isEmpty())
                    continue;
                const int flags = int(help->alignment()) | (help->wordWrap() ? Qt::TextWordWrap : 0);
                const QRect room = help->contentsRect();
                const QRect needed = QFontMetrics(help->font()).boundingRect(room, flags, help->text());
                QVERIFY2(room.contains(needed), qPrintable(c->objectName()));
            }
        }
    }

    void everyControlHasASpokenName_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("indicators"); // pictures that stand for a state
        // control object name, then the name a screen reader speaks
        QTest::addColumn<QStringList>("named");
        QTest::newRow("stock editor")
            << "frmNewStock" << QStringList{"lblMaxHigh"}
            << QStringList{"txtStockName", "Stock Name", "txtPrice", "Price Paid", "txtNote", "Note",
                           "txtAlarm3", "% Decrease", "Check3", "% Decrease ready", "txtAlarm2", "$ Increase",
                           "Check2", "$ Increase ready", "Check5", "Clear HIGH when saving", "List1",
                           "Stock list", "Image3", "Help", "Command1", "Save", "Command10", "Alarm is off"};
        QTest::newRow("sound window")
            << "frmPlayer" << QStringList{"Image1", "picProgBack"}
            << QStringList{"textFile", "Alarm sound file", "HScroll2", "Internet checking frequency in minutes",
                           "VolSlider", "Volume", "chkLoop", "Play Non-Stop", "txtAlarm", "Alarm detail",
                           "Image1", "Checking more often than every 2 minutes", "picProgBack",
                           "Sound progress", "Image3", "Help"};
        QTest::newRow("main menu") << "frmMain" << QStringList{}
                                   << QStringList{"imgHELP", "Help", "Command7", "Setup E-Alarm"};
        QTest::newRow("start-up window") << "frmSplash" << QStringList{"Image1"}
                                         << QStringList{"imgHELP", "Help", "Label3", "AGREE", "Label5", "EXIT"};
        QTest::newRow("details window")
            << "frmDetails" << QStringList{"imgstatus", "imgDataStatus", "lblActiveItem"}
            << QStringList{"imgDataStatus", "Internet connection indicator", "imgstatus", "Stock connection indicator",
                           "ListView1", "Stock details", "Command1", "Refresh", "Command10", "Alarm is off"};
    }
    void everyControlHasASpokenName()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, indicators);
        QFETCH(QStringList, named);
        TestApp app;
        FormBase *w = window(form);
        for (QWidget *control : controlsOf(w, indicators))
            QVERIFY2(!spokenName(control).isEmpty(), qPrintable(control->objectName()));
        for (qsizetype i = 0; i + 1 < named.size(); i += 2) {
            QWidget *control = w->findChild<QWidget *>(named[i]);
            QVERIFY2(control, qPrintable(named[i]));
            QCOMPARE(spokenName(control), named[i + 1]);
        }
    }

    void helpIconsArePressedLikeButtons_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("page");
        QTest::newRow("stock editor") << "frmNewStock" << "Image3" << "/help/valquor/editstocks.htm";
        QTest::newRow("sound window") << "frmPlayer" << "Image3" << "/help/valquor/setupalarm.htm";
        QTest::newRow("main menu") << "frmMain" << "imgHELP" << "/help/valquor/mainmenu.htm";
        QTest::newRow("start-up window") << "frmSplash" << "imgHELP" << "/help/valquor/";
    }
    void helpIconsArePressedLikeButtons()
    {
        QFETCH(QString, form);
        QFETCH(QString, icon);
        QFETCH(QString, page);
        TestApp app;
        QAccessibleInterface *a =
            QAccessible::queryAccessibleInterface(window(form)->findChild<QWidget *>(icon));
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QVERIFY(a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(app.shell.opened, QStringList{AppFolder::helpUrl(page)});
    }
};

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
