// What a user reads and hears on the windows: every caption whole inside its
// button, the editor's help line whole inside the window, and a name for
// every control that a screen reader speaks.
#include "TestSeams.h"

#include "ui/Forms.h"
#include "ui/PictureButton.h"
#include "ealarm/EAlarmSetupWindow.h"
#include "ealarm/EAlarmMessageWindow.h"
#include "ealarm/SendingWindow.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockEditor.h"
#include "quotes/DetailsWindow.h"
#include "quotes/QuoteSourceWindow.h"
#include "sound/SoundWindow.h"
#include "splash/StartWindow.h"
#include "state/AlarmSwitch.h"
#include "ui/ClickLabel.h"
#include "ui/StatusPanels.h"
#include "util/AppFolder.h"

#include <QAccessible>
#include <QScrollArea>
#include <QtTest>

namespace {

FormBase *window(const QString &name)
{
    if (name == u"frmMain")
        return Forms::mainMenu();
    if (name == u"frmNewStock")
        return Forms::stockEditor();
    if (name == u"frmPlayer")
        return Forms::sound();
    if (name == u"frmSplash")
        return Forms::start();
    if (name == u"frmDetails")
        return Forms::details();
    if (name == u"frmConfig")
        return Forms::eAlarmSetup();
    if (name == u"frmMailSender")
        return Forms::eAlarmMessage();
    if (name == u"frmSENDEALARM")
        return Forms::sending();
    if (name == u"frmQuoteSource")
        return Forms::quoteSource();
    return nullptr;
}

const QStringList kEveryWindow = {"frmSplash", "frmMain", "frmNewStock", "frmDetails", "frmPlayer",
                                  "frmConfig", "frmMailSender", "frmSENDEALARM", "frmQuoteSource"};

QString describe(QAccessibleInterface *a)
{
    QObject *o = a->object();
    return (o ? o->objectName() + u'/' + QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"))
           + QStringLiteral(" \"") + a->text(QAccessible::Name) + u'"';
}

// What a screen reader finds wrong below a window's accessible interface:
// a control that takes the focus without a name, a name with an access key
// mark, a name that is only the control's value, a label that takes the
// focus although there is nothing to do with it.
void walk(QAccessibleInterface *a, QStringList &faults)
{
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface *c = a->child(i);
        if (!c)
            continue;
        const QString name = c->text(QAccessible::Name).trimmed();
        const QString value = c->text(QAccessible::Value).trimmed();
        const QAccessible::State state = c->state();
        auto *w = qobject_cast<QWidget *>(c->object());
        if (name.contains(u'&'))
            faults << QStringLiteral("access key mark in the name: ") + describe(c);
        if (state.focusable && !state.invisible) {
            if (name.isEmpty())
                faults << QStringLiteral("no name: ") + describe(c);
            else if (name == value && !c->tableInterface()) // a list's texts all give its name
                faults << QStringLiteral("its value as its name: ") + describe(c);
        }
        auto *label = qobject_cast<QLabel *>(w);
        if (label && !qobject_cast<ClickLabel *>(label) && label->focusPolicy() != Qt::NoFocus
            && !(label->textInteractionFlags() & Qt::TextSelectableByMouse))
            faults << QStringLiteral("a decoration takes the focus: ") + describe(c);
        // Qt's popups (a combo box's list) are walked from their owners; the
        // cells of a list are its content, not controls.
        if (!(w && w->isWindow()) && !c->tableInterface())
            walk(c, faults);
    }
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
                if (b->objectName() == u"alarmSwitchButton" && form == u"frmMain")
                    b->setText(alarm);
                if (b->objectName() == u"alarmSwitchButton")
                    b->setText(alarm);
                QVERIFY2(inkAtTheEdges(b) == 0, qPrintable(b->objectName() + u' ' + b->text()));
            }
        }
    }

    void editorHelpLineIsShownWhole()
    {
        TestApp app;
        StockEditor *w = Forms::stockEditor();
        w->show();
        QLabel *help = w->hoverLine;
        QVERIFY(w->centralWidget()->rect().contains(help->geometry()));
        const QList<QWidget *> controls = w->centralWidget()->findChildren<QWidget *>();
        for (const bool armed : {false, true}) {
            for (QCheckBox *c : {w->floorOnBox, w->ceilingOnBox, w->trailingStopOnBox, w->gainOnBox})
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
            << "frmNewStock" << QStringList{"highLabel"}
            << QStringList{"nameBox", "Stock Name", "pricePaidBox", "Price Paid", "noteBox", "Note",
                           "trailingStopBox", "% Decrease", "trailingStopOnBox", "% Decrease ready", "ceilingBox", "$ Increase",
                           "ceilingOnBox", "$ Increase ready", "clearHighBox", "Clear HIGH when saving", "stockList",
                           "Stock list", "helpIcon", "Help", "saveButton", "Save", "alarmSwitchButton", "Alarm"};
        QTest::newRow("sound window")
            << "frmPlayer" << QStringList{"warningIcon", "progressBack"}
            << QStringList{"soundFileBox", "Alarm sound file", "frequencyScroll", "Internet checking frequency in minutes",
                           "volumeSlider", "Volume", "loopBox", "Play Non-Stop", "alarmDetailText", "Alarm detail",
                           "warningIcon", "Checking more often than every 2 minutes", "progressBack",
                           "Sound progress", "helpIcon", "Help"};
        QTest::newRow("main menu") << "frmMain" << QStringList{}
                                   << QStringList{"helpIcon", "Help", "eAlarmSetupButton", "Setup E-Alarm"};
        QTest::newRow("start-up window") << "frmSplash" << QStringList{"animation"}
                                         << QStringList{"helpIcon", "Help", "agreeButton", "AGREE", "exitButton", "EXIT"};
        QTest::newRow("details window")
            << "frmDetails" << QStringList{"completenessIndicator", "connectionIndicator"}
            << QStringList{"connectionIndicator", "Internet connection: not checked yet", "completenessIndicator",
                           "Stock information: not checked yet", "spreadsheet", "Stock details", "refreshButton", "Refresh",
                           "alarmSwitchButton", "Alarm", "panel1", "Status", "panel2", "Date", "panel3", "Time"};
        QTest::newRow("e-alarm setup")
            << "frmConfig" << QStringList{}
            << QStringList{"eAlarmList", "Saved e-alarms", "listButton", "List e-alarms", "eAlarmSwitchButton", "E-Alarm switch",
                           "serverBox", "SMTP server", "panel2", "Status 2"};
        QTest::newRow("quote source")
            << "frmQuoteSource" << QStringList{}
            << QStringList{"sourceBox", "Source", "sourceLabel", "Source", "keyBox", "Key"};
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

    // Every window, walked as a screen reader walks it, whatever controls it
    // holds now or later.
    void everyWindowReadsWell_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString &form : kEveryWindow)
            QTest::newRow(qPrintable(form)) << form;
    }
    void everyWindowReadsWell()
    {
        QFETCH(QString, form);
        TestApp app;
        FormBase *w = window(form);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), "the window has a name");
        QStringList faults;
        walk(a, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Status panels are named by what they show, not by their text.
        for (StatusPanels *bar : w->findChildren<StatusPanels *>()) {
            for (int n = 1; n <= bar->panelCount(); ++n) {
                const QString name = spokenName(bar->panel(n));
                QVERIFY2(!name.isEmpty() && name != bar->panelText(n), qPrintable(form + u' ' + name));
            }
        }
    }

    // Every window opens inside the available area of its screen, centred
    // on it (the stock editor takes the main menu's place instead); one
    // larger than the screen shows what fits and scrolls to the rest.
    void everyWindowOpensOnTheScreen_data() { everyWindowReadsWell_data(); }
    void everyWindowOpensOnTheScreen()
    {
        QFETCH(QString, form);
        TestApp app;
        FormBase *w = window(form);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect area = w->screen()->availableGeometry();
        const QRect outer = w->frameGeometry();
        const QString where = QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(outer.x()).arg(outer.y())
                                  .arg(outer.width()).arg(outer.height()).arg(area.width()).arg(area.height());
        QVERIFY2(area.contains(outer), qPrintable(where));
        if (form != u"frmNewStock") {
            QVERIFY2(qAbs(outer.center().x() - area.center().x()) <= 1, qPrintable(where));
            QVERIFY2(qAbs(outer.center().y() - area.center().y()) <= 1, qPrintable(where));
        }
        QWidget *content = w->content();
        if (content->width() > w->width() || content->height() > w->height())
            QVERIFY(qobject_cast<QScrollArea *>(content->parentWidget()->parentWidget()));
    }

    // Pictures that carry a state say it in words; pictures that only
    // repeat another's are passed by.
    void picturesSayTheirState()
    {
        TestApp app;
        DetailsWindow *d = Forms::details();
        for (QLabel *indicator : {d->connectionIndicator, d->completenessIndicator})
            QVERIFY(spokenName(indicator).contains(u':'));
        // The hint pictures of every window.
        for (FormBase *w : {static_cast<FormBase *>(Forms::mainMenu()), static_cast<FormBase *>(Forms::stockEditor()),
                            static_cast<FormBase *>(d), static_cast<FormBase *>(Forms::sound())}) {
            QLabel *hint = w->findChild<QLabel *>(QStringLiteral("hintIcon"));
            QVERIFY(hint);
            hint->setPixmap(QPixmap(16, 16));
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(hint);
            QVERIFY2(a->state().invisible && a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }
        QVERIFY(QAccessible::queryAccessibleInterface(Forms::eAlarmSetup()->hintIcon)->state().invisible);
    }

    // The alarm switches are toggle buttons named by what they switch; the
    // caption that tells the state is their description.
    void switchesSayOnAndOff()
    {
        TestApp app;
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        const QList<QPair<QAbstractButton *, QString>> alarm = {
            {Forms::mainMenu()->alarmSwitchButton, "Alarm"}, {Forms::details()->alarmSwitchButton, "Alarm"},
            {Forms::stockEditor()->alarmSwitchButton, "Alarm"}, {Forms::sound()->alarmSwitchButton, "Alarm"},
            {config->alarmSwitchButton, "Alarm"}};
        for (const bool on : {true, false}) {
            on ? alarmSwitch().switchOn() : alarmSwitch().switchOff();
            for (const auto &[button, name] : alarm) {
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
                QCOMPARE(a->text(QAccessible::Name), name);
                QVERIFY(a->state().checkable);
                QCOMPARE(bool(a->state().checked), on);
                QCOMPARE(a->text(QAccessible::Description), alarmSwitch().caption());
            }
        }
        QAccessibleInterface *eAlarm = QAccessible::queryAccessibleInterface(config->eAlarmSwitchButton);
        QCOMPARE(eAlarm->text(QAccessible::Name), QStringLiteral("E-Alarm switch"));
        QVERIFY(eAlarm->state().checkable);
        QVERIFY(!eAlarm->state().checked);
        QCOMPARE(eAlarm->text(QAccessible::Description), QStringLiteral("E-Alarm OFF"));
    }

    void helpIconsArePressedLikeButtons_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("page");
        QTest::newRow("stock editor") << "frmNewStock" << "helpIcon" << "/help/valquor/editstocks.htm";
        QTest::newRow("sound window") << "frmPlayer" << "helpIcon" << "/help/valquor/setupalarm.htm";
        QTest::newRow("main menu") << "frmMain" << "helpIcon" << "/help/valquor/mainmenu.htm";
        QTest::newRow("start-up window") << "frmSplash" << "helpIcon" << "/help/valquor/";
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
