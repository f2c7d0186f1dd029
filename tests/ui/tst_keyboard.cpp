// Valquor without a mouse: every key goes to the widget that has the focus
// in the real windows, as the window system would deliver it.
#include "QuotedServer.h"
#include "TestSeams.h"

#include "ealarm/EAlarmSetupWindow.h"
#include "ealarm/EAlarmMessageWindow.h"
#include "menu/MainMenuWindow.h"
#include "portfolio/StockFile.h"
#include "portfolio/StockEditor.h"
#include "quotes/DetailsWindow.h"
#include "quotes/QuoteSourceWindow.h"
#include "sound/SoundWindow.h"
#include "splash/StartWindow.h"
#include "state/AlarmSwitch.h"
#include "ui/Forms.h"
#include "ui/HelpIcon.h"
#include "ui/PictureButton.h"
#include "util/AppFolder.h"
#include "util/BlockingHttpClient.h"
#include "util/HttpClient.h"

#include <QAccessible>
#include <QMenuBar>
#include <QTextEdit>
#include <QWindow>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <map>

namespace {

const QByteArray kPrices = "\"ACM\",8.00,\"12/11/2026\",\"4:00pm\",-0.50,\"-5.88%\",8.40,10.20,7.90,7.95,8.05,1234567\r\n";

// The key helpers send to whatever widget QApplication reports as focused, so they only reach a
// window after the window system has made it active.
QWidget *focused()
{
    return QApplication::focusWidget();
}

// One key to the focused widget; false when nothing has the focus.
bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With no focused widget, for example before activation finishes, the key is dropped and false
    // is returned, so a QVERIFY around press fails at once instead of letting later checks fail.
    QWidget *w = focused();
    if (!w)
        return false;
    QTest::keyClick(w, Qt::Key(key), modifiers);
    return true;
}

// Sends each character of text as its own key click to the focused widget; false and nothing sent
// when no widget has the focus.
bool type(const QString &text)
{
    QWidget *w = focused();
    if (!w)
        return false;
    QTest::keyClicks(w, text);
    return true;
}

// Tab (or Shift+Tab) until target has the focus; false when a whole round
// of the window's Tab order never reaches it.
bool tabTo(QWidget *target, bool backwards = false)
{
    // The focus is checked before each press, so a target that already has the focus costs no key;
    // 80 presses is the cap taken as longer than any window's Tab order.
    for (int i = 0; i < 80; ++i) {
        if (focused() == target)
            return true;
        if (!press(backwards ? Qt::Key_Backtab : Qt::Key_Tab))
            return false;
    }
    // Covers a target that the eightieth press reached.
    return focused() == target;
}

// Maps the form names used as data-row values to their Forms accessors; only the chosen lambda
// runs, and at() throws std::out_of_range for a name not listed.
FormBase *window(const QString &name)
{
    const std::map<QString, std::function<FormBase *()>> forms = {
        {QStringLiteral("frmSplash"), [] { return Forms::start(); }},
        {QStringLiteral("frmMain"), [] { return Forms::mainMenu(); }},
        {QStringLiteral("frmNewStock"), [] { return Forms::stockEditor(); }},
        {QStringLiteral("frmPlayer"), [] { return Forms::sound(); }},
        {QStringLiteral("frmConfig"), [] { return Forms::eAlarmSetup(); }},
        {QStringLiteral("frmDetails"), [] { return Forms::details(); }},
        {QStringLiteral("frmMailSender"), [] { return Forms::eAlarmMessage(); }},
    };
    return forms.at(name)();
}

// Shows a window as the program does and waits until it has the focus.
bool showActive(QWidget *w)
{
    // Both calls are needed because keys go to the focus widget; qWaitForWindowActive returns
    // false if the window never becomes active within its timeout.
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

// Each test function and each data row gets a fresh TestApp from init and loses it in cleanup, so
// stored stocks, queued dialog answers and recorded shell openings never carry over.
class TestKeyboard : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestApp> app;

private slots:
    void init() { app = std::make_unique<TestApp>(); }
    void cleanup() { app.reset(); }

    // A new user's first run, by keys alone: agree, add a stock and save it,
    // see its row in the details, test a symbol in Quote Source, save the
    // e-alarm settings, switch the alarm on and off, and exit.
    void wholeRunWithoutAMouse()
    {
        // Installed as the program's HTTP client for the whole run, so the details window and
        // Quote Source fetch their quotes from the local QuotedServer.
        BlockingHttpClient http;
        http.timeoutMs = 3000;
        setHttpClient(&http);
        // The server answers every quote request with the kPrices row; its "8.00" is what the
        // details row and Quote Source are later expected to show.
        QuotedServer server(app->folder(), kPrices);
        QVERIFY(server.isRunning());
        app->writeFile("phone.wav", "RIFF"); // the alarm's own sound
        // Keep running after saving the e-alarm settings; keep the e-alarm
        // off; then yes, exit.
        for (MsgAnswer a : {MsgAnswer::No, MsgAnswer::No, MsgAnswer::Yes})
            app->dialogs.answers.enqueue(a);
        // Joins every dialog text shown so far with '|' for the failure messages below, so a
        // failed check also reports what the program said.
        const auto said = [this] { return qPrintable(app->dialogs.texts().join(u'|')); };

        StartWindow *splash = Forms::start();
        QVERIFY(showActive(splash));
        // Return on the start window agrees, because AGREE has the focus and is the default
        // button.
        QVERIFY(press(Qt::Key_Return));

        MainMenuWindow *menu = Forms::mainMenu();
        QTRY_VERIFY(menu->isActiveWindow());
        // The main menu opens with the focus on Edit Stocks, so Return presses it without any Tab.
        QCOMPARE(focused(), menu->editStocksButton);
        QVERIFY(press(Qt::Key_Return)); // Edit Stocks

        StockEditor *editor = Forms::stockEditor();
        QTRY_VERIFY(editor->isActiveWindow());
        // With no stock yet the focus stays in the name box going forward.
        QCOMPARE(focused(), editor->nameBox);
        // Shift+Tab from the name box back to New, then Space presses New and returns the focus to
        // the name box.
        QVERIFY(tabTo(editor->newButton, true));
        QVERIFY(press(Qt::Key_Space));
        QCOMPARE(focused(), editor->nameBox);
        QVERIFY(type("ACME"));
        // Tab moves from the name box to the symbol box and then to the price box; the comparison
        // below proves that order.
        QVERIFY(press(Qt::Key_Tab));
        QVERIFY(type("ACM"));
        QVERIFY(press(Qt::Key_Tab));
        QCOMPARE(focused(), editor->pricePaidBox);
        QVERIFY(type("10"));
        QVERIFY(tabTo(editor->saveButton)); // Save
        QVERIFY(press(Qt::Key_Return));
        StockRecord saved;
        // StockFile::read looks the record up by its stock name; the price paid is kept as the
        // typed text "10".
        QVERIFY2(StockFile::read(QStringLiteral("ACME"), &saved), said());
        QCOMPARE(saved.Symbol, QStringLiteral("ACM"));
        QCOMPARE(saved.PricePaid, QStringLiteral("10"));

        QVERIFY(tabTo(editor->detailsButton)); // Details
        QVERIFY(press(Qt::Key_Return));
        DetailsWindow *details = Forms::details();
        QTRY_VERIFY(details->isActiveWindow());
        // The single stored stock gives exactly one row, named by its stock name in column 0.
        QCOMPARE(details->spreadsheet->topLevelItemCount(), 1);
        QCOMPARE(details->spreadsheet->topLevelItem(0)->text(0), QStringLiteral("ACME"));
        // Every column of the row is collected because the check only needs some cell to show the
        // last trade, whatever its column.
        QStringList cells;
        for (int c = 0; c < details->spreadsheet->columnCount(); ++c)
            cells << details->spreadsheet->topLevelItem(0)->text(c);
        QVERIFY2(cells.contains(u"8.00"), qPrintable(cells.join(u'|'))); // the last trade
        // The daily notice's OK button takes the focus first; Return on it hides the notice panel.
        QCOMPARE(focused(), details->noticeOkButton);                    // OK of the daily notice
        QVERIFY(press(Qt::Key_Return));
        QVERIFY(details->noticePanel->isHidden());

        QVERIFY(press(Qt::Key_Q, Qt::AltModifier)); // Quote Source
        // quoteSourceIfLoaded returns null when the window is not loaded; after Escape the same
        // call is polled until it returns null again.
        QuoteSourceWindow *source = Forms::quoteSourceIfLoaded();
        QVERIFY(source);
        QTRY_VERIFY(source->isActiveWindow());
        // The transient parent tells the window system that Quote Source belongs to the details
        // window.
        QCOMPARE(source->windowHandle()->transientParent(), details->windowHandle());
        QVERIFY(tabTo(source->symbolBox));
        QVERIFY(type("ACM"));
        QVERIFY(press(Qt::Key_Return));
        // The result line starts with "Quote received"; column 1 of the field list's second row
        // holds the quote's 8.00.
        QVERIFY2(source->resultLabel->text().startsWith(u"Quote received"), qPrintable(source->resultLabel->text()));
        QCOMPARE(source->fieldList->topLevelItem(1)->text(1), QStringLiteral("8.00"));
        QVERIFY(press(Qt::Key_Escape));
        QTRY_VERIFY(!Forms::quoteSourceIfLoaded());
        QTRY_VERIFY(details->isActiveWindow());

        QVERIFY(tabTo(details->eAlarmSetupButton)); // Setup E-Alarm
        QVERIFY(press(Qt::Key_Return));
        EAlarmSetupWindow *config = Forms::eAlarmSetup();
        QTRY_VERIFY(config->isActiveWindow());
        // Server, port and sender address boxes follow each other in the Tab order, so one Tab
        // after each typed value reaches the next.
        QVERIFY(tabTo(config->serverBox));
        QVERIFY(type("mail.example.org"));
        QVERIFY(press(Qt::Key_Tab));
        QVERIFY(type("25"));
        QVERIFY(press(Qt::Key_Tab));
        QVERIFY(type("me@example.org"));
        QVERIFY(tabTo(config->saveSettingsButton)); // Save
        QVERIFY(press(Qt::Key_Return));
        // Saving writes ealarmsettings.inf in the app folder; the first queued No answers the
        // question asked after saving.
        QVERIFY2(QFile::exists(app->path("ealarmsettings.inf")), said());

        QVERIFY(tabTo(config->alarmSwitchButton)); // the alarm switch
        // Return and Space both press the alarm switch: Return turns the alarm on, Space turns it
        // off again.
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(alarmSwitch().isOn(), said());
        QVERIFY(press(Qt::Key_Space));
        QVERIFY(!alarmSwitch().isOn());

        QVERIFY(tabTo(config->exitButton)); // Exit
        // endsProgram runs the presses and reports whether the program ended; the queued Yes
        // answers "Exit Valquor?", and an empty shell.opened shows no page or file was opened
        // during the run.
        QVERIFY(endsProgram([] { QVERIFY(press(Qt::Key_Return)); }));
        QVERIFY2(app->dialogs.texts().contains(u"Exit Valquor?"), said());
        QVERIFY2(app->shell.opened.isEmpty(), qPrintable(app->shell.opened.join(u' ')));
    }

    // Each row gives the keys pressed in order on the start window and whether they amount to
    // agreeing.
    void startWindowAnswersKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("agrees");
        QTest::newRow("Return: AGREE, the default") << QList<int>{Qt::Key_Return} << true;
        QTest::newRow("Space on AGREE") << QList<int>{Qt::Key_Space} << true;
        QTest::newRow("Enter of the keypad") << QList<int>{Qt::Key_Enter} << true;
        QTest::newRow("Escape: EXIT") << QList<int>{Qt::Key_Escape} << false;
        QTest::newRow("Tab to EXIT, Return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << false;
        QTest::newRow("Tab to EXIT, Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << false;
    }
    // Agreeing shows the main menu and hides the start window; exiting ends the program and leaves
    // the start window shown.
    void startWindowAnswersKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, agrees);
        StartWindow *s = Forms::start();
        // No caption bar shows it, but a screen reader reads the window's name.
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(s);
        // The start window needs a non-empty accessible name even without a caption bar.
        QVERIFY(spoken && !spoken->text(QAccessible::Name).isEmpty());
        QVERIFY(showActive(s));
        // AGREE holds the focus at first, so one Tab moves it to EXIT in the Tab rows.
        QCOMPARE(focused(), s->agreeButton);
        const bool ended = endsProgram([&] {
            for (int key : keys)
                QVERIFY(press(key));
        });
        QCOMPARE(ended, !agrees);
        QCOMPARE(Forms::mainMenu()->isVisible(), agrees);
        QCOMPARE(s->isVisible(), !agrees);
    }

    // Each help icon is in its window's Tab order and opens on Space and
    // Return; F1 anywhere in the window opens the same page a click opens.
    void helpByKeys_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("start-up window") << "frmSplash";
        QTest::newRow("main menu") << "frmMain";
        QTest::newRow("stock editor") << "frmNewStock";
        QTest::newRow("sound window") << "frmPlayer";
        QTest::newRow("e-alarm setup") << "frmConfig";
        QTest::newRow("details window") << "frmDetails";
        QTest::newRow("e-alarm message window") << "frmMailSender";
    }
    void helpByKeys()
    {
        QFETCH(QString, form);
        // With a stock, the editor lets the focus leave the name box.
        StockRecord stored;
        stored.StockName = "ACME";
        stored.Symbol = "ACM";
        QVERIFY(StockFile::write(stored));
        // The stock written just before lets the stock editor open with the focus free to leave
        // its name box.
        FormBase *w = window(form);
        QVERIFY(showActive(w));
        // The page a click opens: on the icon, or in the help menu.
        if (form == u"frmDetails")
            w->findChild<QAction *>("sdh")->trigger();
        else if (form == u"frmMailSender")
            w->findChild<QAction *>("Button7")->trigger();
        else
            QTest::mouseClick(w->findChild<HelpIcon *>(form == u"frmNewStock" || form == u"frmPlayer"
                                                            ? QStringLiteral("helpIcon")
                                                            : QStringLiteral("helpIcon")),
                              Qt::LeftButton);
        // The click must open exactly one page; it is kept to compare with what F1 opens.
        QCOMPARE(app->shell.opened.size(), 1);
        const QString page = app->shell.opened.takeFirst();

        // F1 goes to whatever widget has the focus and must open that same page, exactly once.
        QVERIFY(press(Qt::Key_F1));
        QCOMPARE(app->shell.opened, QStringList{page});
        app->shell.opened.clear();

        // Every HelpIcon in the window is tried with both keys; shell.opened is cleared after each
        // press, so each press must open exactly one page.
        const auto icons = w->findChildren<HelpIcon *>();
        for (HelpIcon *icon : icons) {
            for (int key : {Qt::Key_Space, Qt::Key_Return}) {
                QVERIFY2(tabTo(icon), qPrintable(icon->objectName()));
                QVERIFY(press(key));
                QCOMPARE(app->shell.opened.size(), 1);
                app->shell.opened.clear();
            }
        }
    }

    // Return presses the lilac buttons and the plain ones, as Space does;
    // with Ctrl it is left to the window's own keys.
    void returnPressesButtons_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("pressed");
        // Four rows for each kind of button, eight in all; keypad Enter carries KeypadModifier as
        // a real keypad delivers it.
        for (bool picture : {true, false}) {
            const char *kind = picture ? "picture button: " : "sound window button: ";
            QTest::addRow("%sReturn", kind) << picture << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
            QTest::addRow("%sEnter", kind) << picture << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                           << true;
            QTest::addRow("%sSpace", kind) << picture << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
            QTest::addRow("%sCtrl+Return", kind) << picture << int(Qt::Key_Return)
                                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        }
    }
    void returnPressesButtons()
    {
        QFETCH(bool, picture);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, pressed);
        SoundWindow *player = Forms::sound();
        QVERIFY(showActive(player));
        // "Hide" minimises the window; "Select Sound" asks for a file.
        QPushButton *button = picture ? player->hideButton : player->selectSoundButton;
        // Checks the chosen button really is a PictureButton in the picture rows and a plain
        // button otherwise, so both kinds are covered.
        QCOMPARE(bool(qobject_cast<PictureButton *>(button)), picture);
        QVERIFY(tabTo(button));
        QTest::keyClick(button, Qt::Key(key), modifiers);
        // The press shows by its effect: the picture button minimises the window, and the plain
        // one records a file chooser title.
        const bool happened = picture ? player->isMinimized() : !app->dialogs.fileChooserTitles.isEmpty();
        QCOMPARE(happened, pressed);
    }

    void multiLineBoxesLetTabMoveOn_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("stock note") << "frmNewStock";
        QTest::newRow("e-alarm text") << "frmMailSender";
    }
    void multiLineBoxesLetTabMoveOn()
    {
        QFETCH(QString, form);
        StockRecord stored;
        stored.StockName = "ACME";
        stored.Symbol = "ACM";
        QVERIFY(StockFile::write(stored));
        FormBase *w = window(form);
        QVERIFY(showActive(w));
        // The note box and the e-alarm text box are found as plain widgets, so text() handles
        // either QPlainTextEdit or QTextEdit.
        auto *box = w->findChild<QWidget *>(form == u"frmNewStock" ? "noteBox" : "bodyEdit");
        const auto text = [box] {
            if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
                return plain->toPlainText();
            return static_cast<QTextEdit *>(box)->toPlainText();
        };
        QVERIFY(tabTo(box));
        // Ctrl+End puts the caret after any existing text, so typed characters append to before.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        const QString before = text();
        QVERIFY(type("a"));
        // Ctrl+Tab inserts a tab character into the box; a plain Tab moves the focus on without
        // changing the text, and Backtab returns to the box.
        QVERIFY(press(Qt::Key_Tab, Qt::ControlModifier));
        QVERIFY(type("b"));
        QCOMPARE(text(), before + QStringLiteral("a\tb"));
        QVERIFY(press(Qt::Key_Tab));
        QVERIFY(focused() != box);
        QCOMPARE(text(), before + QStringLiteral("a\tb"));
        QVERIFY(press(Qt::Key_Backtab));
        QCOMPARE(focused(), box);
    }

    void checkingFrequencyFollowsArrows()
    {
        SoundWindow *p = Forms::sound();
        QVERIFY(showActive(p));
        QVERIFY(tabTo(p->frequencyScroll));
        // Starting at 5: Right adds the single step (6), two Lefts give 4, Up adds one and PageUp
        // a page step (15, so a page step of 10), End goes to the maximum 240 and Home to the
        // minimum 1; the label follows each value.
        p->frequencyScroll->setValue(5);
        QVERIFY(press(Qt::Key_Right));
        QCOMPARE(p->frequencyLabel->text(), QStringLiteral("6"));
        QVERIFY(press(Qt::Key_Left));
        QVERIFY(press(Qt::Key_Left));
        QCOMPARE(p->frequencyLabel->text(), QStringLiteral("4"));
        QVERIFY(press(Qt::Key_Up));
        QVERIFY(press(Qt::Key_PageUp));
        QCOMPARE(p->frequencyLabel->text(), QStringLiteral("15"));
        QVERIFY(press(Qt::Key_End));
        QCOMPARE(p->frequencyLabel->text(), QStringLiteral("240"));
        QVERIFY(press(Qt::Key_Home));
        QCOMPARE(p->frequencyLabel->text(), QStringLiteral("1"));
    }

    // The toolbar's actions are in the Tab order, and the common ones have
    // their keys wherever the focus is in the window, the text included.
    void messageWindowToolbarByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("said"); // the message shown, or the chooser's title
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        // With no recipient set, each shortcut shows one message or one file chooser, whose text
        // or title is expected here.
        QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << ctrl
                                      << "The e-alarm file could not be saved.\r\n(Recipient email address is missing).";
        QTest::newRow("Ctrl+Return sends") << int(Qt::Key_Return) << ctrl
                                           << "The e-alarm could not be send.\r\n(Recipient email address is missing).";
        QTest::newRow("Ctrl+O opens") << int(Qt::Key_O) << ctrl << "Open Saved Email Alarm";
    }
    void messageWindowToolbarByKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, said);
        EAlarmMessageWindow *w = Forms::eAlarmMessage();
        QVERIFY(showActive(w));
        // The toolbar buttons at these indexes of Buttons must each be reachable by Tab; the
        // tooltip names a button that is not.
        for (int i : {2, 3, 4, 5, 7}) {
            QWidget *button = w->toolbar->widgetForAction(w->Buttons[size_t(i)]);
            QVERIFY2(tabTo(button), qPrintable(w->Buttons[size_t(i)]->toolTip()));
        }
        // The shortcut is pressed from inside the text box to show that it works wherever the
        // focus is.
        QVERIFY(tabTo(w->bodyEdit));
        QVERIFY(press(key, modifiers));
        // Messages and chooser titles together must be exactly the expected one, so no other
        // dialog appeared.
        QCOMPARE(app->dialogs.texts() + app->dialogs.fileChooserTitles, QStringList{said});
        // An empty body shows that Ctrl+Return sent nothing into the box.
        QCOMPARE(w->bodyEdit->toPlainText(), QString()); // the text box took no line break

        // Return on a toolbar button presses it.
        app->dialogs.clear();
        // Clears the recorded messages and chooser titles so the next check sees only what the
        // toolbar button does.
        app->dialogs.fileChooserTitles.clear();
        // Buttons[3] is the toolbar's open button, the one that asks for a saved e-alarm, as
        // Ctrl+O does.
        QVERIFY(tabTo(w->toolbar->widgetForAction(w->Buttons[3])));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(app->dialogs.fileChooserTitles, QStringList{"Open Saved Email Alarm"});
    }

    void altAloneSelectsTheDetailsMenuBar()
    {
        DetailsWindow *d = Forms::details();
        QVERIFY(showActive(d));
        QWidget *before = focused();
        // Alt is pressed and released with no other key between, which selects the first menu of
        // the bar without opening it; Down then opens its popup.
        QTest::keyPress(before, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(before, Qt::Key_Alt, Qt::NoModifier);
        QCOMPARE(d->menuBar()->activeAction(), d->Spreadsheet->menuAction());
        QVERIFY(press(Qt::Key_Down));
        QTRY_COMPARE(QApplication::activePopupWidget(), d->Spreadsheet);
        // Closes the popup so it does not stay open when the test ends.
        d->Spreadsheet->close();
    }

    // The flashing of alarm rows leaves the focus where the user put it.
    void flashingKeepsTheFocus()
    {
        DetailsWindow *d = Forms::details();
        QVERIFY(showActive(d));
        QVERIFY(tabTo(d->eAlarmSetupButton));
        // One flash cycle, run by direct calls, must leave the focus on the button that Tab
        // reached.
        d->paleAlarmRows();
        d->redAlarmRows();
        QCOMPARE(focused(), d->eAlarmSetupButton);
    }

    void detailsMenusOpenFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("menu");
        const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
        // F10 and Alt+S both open the Spreadsheet menu; the menu column holds QMenu object names,
        // looked up with findChild.
        QTest::newRow("F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers() << "Spreadsheet";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << alt << "Spreadsheet";
        QTest::newRow("Alt+A") << int(Qt::Key_A) << alt << "Alarm";
        QTest::newRow("Alt+H") << int(Qt::Key_H) << alt << "mnuhelp";
    }
    void detailsMenusOpenFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, menu);
        DetailsWindow *d = Forms::details();
        QVERIFY(showActive(d));
        QVERIFY(press(key, modifiers));
        QMenu *open = d->findChild<QMenu *>(menu);
        // Polled because the popup becomes the active popup only after events are processed.
        QTRY_COMPARE(QApplication::activePopupWidget(), open);
        open->close();
    }
};

// QTEST_MAIN creates the QApplication the widgets need; the moc file is included because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
