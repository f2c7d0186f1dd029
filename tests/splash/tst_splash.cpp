// The start-up window: its texts, the animation that brings the main menu
// into being, and what AGREE and EXIT lead to.
#include "TestSeams.h"

#include "menu/MainMenuWindow.h"
#include "splash/UpdateCheck.h"
#include "splash/StartWindow.h"
#include "util/AppFolder.h"

#include "util/BlockingHttpClient.h"
#include "ui/Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

// init and cleanup give each test function, and each data row, a fresh TestApp with its own
// folder, dialogs, HTTP answers and shell record.
class TestSplash : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestApp> app;

    // The window colours its labels through the WindowText role of their palettes, so that role is
    // what the checks read.
    static QColor color(const QLabel *l) { return l->palette().color(QPalette::WindowText); }

private slots:
    void init() { app = std::make_unique<TestApp>(); }
    void cleanup() { app.reset(); }

    // Each row names a child by its objectName. An empty tip means the control has no tooltip, and
    // an empty text, as for the help icon, means it shows none.
    void texts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("company") << "makerLabel" << "Drelmak" << "";
        QTest::newRow("product") << "productName" << " VALQUOR" << "";
        QTest::newRow("product shadow") << "productShadow" << " VALQUOR" << "";
        QTest::newRow("version") << "versionLabel" << "KARSE VERSION 2.0.1" << "KARSE VERSION 2.0.1";
        QTest::newRow("agree") << "agreeButton" << "AGREE" << "Click here if you Agree to this Drelmak terms";
        QTest::newRow("exit") << "exitButton" << "EXIT" << "Click here if you don't Agree to this Drelmak terms";
        QTest::newRow("wait") << "pleaseWait" << "Please  Wait..." << "";
        QTest::newRow("help") << "helpIcon" << "" << "Display Help";
        QTest::newRow("notice") << "noticeText"
            << "This software connects to a free internet data source. Drelmak does not control and cannot "
               "guarantee how long that data source will be available. In case that source becomes temporarily "
               "or permanently unavailable in its current format, this software will start generating errors or "
               "stop functioning. If this occurs, Drelmak cannot be held liable. Drelmak cannot be held liable "
               "for the accuracy of the data or information from the free Internet source. The end user "
               "operates this program at their own risk and must accept full responsibility for decisions and "
               "actions taken based upon the information provided by this program since Drelmak cannot "
               "guarantee either the data or calculations."
            << "";
    }
    void texts()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        // The buttons here are QLabels too, so a single findChild by object name reaches every
        // row.
        auto *label = Forms::start()->findChild<QLabel *>(control);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->toolTip(), tip);
    }

    // Before any animation, AGREE is green, EXIT red, Please Wait shown and the animation label
    // hidden; the timer ticks every 50 ms.
    void startColoursAndVisibility()
    {
        StartWindow *s = Forms::start();
        QCOMPARE(color(s->agreeButton), QColor(0, 255, 0));
        QCOMPARE(color(s->exitButton), QColor(255, 0, 0));
        QVERIFY(!s->pleaseWait->isHidden());
        QVERIFY(s->animation->isHidden());
        QCOMPARE(s->animationTimer->interval(), 50);
    }

    // The first step builds the main menu, still hidden, and shows its frame 1. Frames 2 to 16
    // follow with the label still hidden. The 17th step shows the frames, hides Please Wait, turns
    // AGREE red and sets the count back to 0. Sixteen more steps keep it red, and the next turns
    // it green again.
    void animationCreatesMainMenuAndCycles()
    {
        StartWindow *s = Forms::start();
        QVERIFY(!Forms::mainMenuIfLoaded());
        s->animate();
        MainMenuWindow *m = Forms::mainMenuIfLoaded();
        QVERIFY(m);
        QVERIFY(!m->isVisible());
        QCOMPARE(s->animation->pixmap().toImage(), m->frame(1).toImage());
        for (int n = 2; n <= 16; ++n)
            s->animate();
        QCOMPARE(s->animation->pixmap().toImage(), m->frame(16).toImage());
        QVERIFY(s->animation->isHidden());
        QVERIFY(!s->pleaseWait->isHidden());

        s->animate(); // 17: the frames show, AGREE changes colour
        QVERIFY(!s->animation->isHidden());
        QVERIFY(s->pleaseWait->isHidden());
        QCOMPARE(color(s->agreeButton), QColor(255, 0, 0));
        QCOMPARE(s->frameCount(), 0);
        for (int n = 1; n <= 16; ++n)
            s->animate();
        QCOMPARE(color(s->agreeButton), QColor(255, 0, 0));
        s->animate();
        QCOMPARE(color(s->agreeButton), QColor(0, 255, 0));
    }

    // home and marker are the raw answers the test's HTTP client gives for the two addresses,
    // where empty means no answer. The status line is read case-insensitively, and the home page
    // must answer exactly 200 OK. Only a marker answer of 404 or 410 means a newer version: that
    // tells the user, opens the home page and ends. Any other failure gives the no-home-page
    // message.
    void agree_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ends");
        const QString ok = QStringLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html");
        const QString notFound = QStringLiteral("HTTP/1.1 404 Not Found\r\nContent-Length: 0");
        const QString noHome = UpdateCheck::noHomePageMessage();
        const QString newer = UpdateCheck::newVersionMessage();
        QTest::newRow("current version") << ok << ok << "" << false;
        QTest::newRow("status read upper-cased") << "http/1.0 200 ok" << "Http/1.0 200 Ok" << "" << false;
        QTest::newRow("nothing answers") << "" << "" << noHome << false;
        QTest::newRow("no home page") << notFound << ok << noHome << false;
        QTest::newRow("200 with another reason") << "HTTP/1.1 200 Fine" << ok << noHome << false;
        QTest::newRow("marker gone") << ok << notFound << newer << true;
        QTest::newRow("marker gone for good") << ok << "HTTP/1.1 410 Gone" << newer << true;
        // Only a "not found" means a newer version; a failed request tells nothing.
        QTest::newRow("marker request fails") << ok << "" << noHome << false;
        QTest::newRow("marker server error") << ok << "HTTP/1.1 503 Service Unavailable" << noHome << false;
    }
    void agree()
    {
        QFETCH(QString, home);
        QFETCH(QString, marker);
        QFETCH(QString, message);
        QFETCH(bool, ends);
        // The WebHost entry is what both check addresses are built from, as checkAddresses shows.
        app->writeFile(QStringLiteral("services.inf"), "[hosts]\r\nWebHost=127.0.0.1:8123\r\n");
        app->http.headers[UpdateCheck::homePageUrl()] = home;
        app->http.headers[UpdateCheck::markerUrl()] = marker;
        StartWindow *s = Forms::start();
        s->show();

        // endsProgram reports whether the click ended the program. Even then, the splash hides and
        // the main menu shows first.
        QCOMPARE(endsProgram([&] { QTest::mouseClick(s->agreeButton, Qt::LeftButton); }), ends);

        QVERIFY(!s->isVisible());
        QVERIFY(Forms::mainMenu()->isVisible());
        QCOMPARE(app->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(app->dialogs.messages.first().icon, MsgIcon::Information);
            QCOMPARE(app->dialogs.messages.first().title, QStringLiteral("Valquor"));
        }
        // The home page opens, and the end is called, only when a newer version ends the program.
        QCOMPARE(app->shell.opened, ends ? QStringList{UpdateCheck::homePageUrl()} : QStringList());
        QCOMPARE(app->end.calls, ends ? 1 : 0);
    }

    void checkAddresses()
    {
        app->writeFile(QStringLiteral("services.inf"), "[hosts]\r\nWebHost=127.0.0.1:8123\r\n");
        // host:port from WebHost plus the page name; the marker address carries the version 2.0.1
        // at its end.
        QCOMPARE(UpdateCheck::homePageUrl(), QStringLiteral("http://127.0.0.1:8123/valquor.htm"));
        QCOMPARE(UpdateCheck::markerUrl(),
                 QStringLiteral("http://127.0.0.1:8123/download/currentversion/valquor/2.0.1"));
    }

    void stockLimitComesBeforeTheNetwork_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("ends");
        // Fifty stock files are allowed; the 51st ends the program with the limit message before
        // any HTTP request is made.
        QTest::newRow("50 stocks") << 50 << false;
        QTest::newRow("51 stocks") << 51 << true;
    }
    void stockLimitComesBeforeTheNetwork()
    {
        QFETCH(int, files);
        QFETCH(bool, ends);
        // Names S0 up to S(files-1) in the Stocks folder.
        for (int i = 0; i < files; ++i)
            app->writeFile(QStringLiteral("Stocks/S%1").arg(i), "x");
        QCOMPARE(endsProgram([&] { Forms::start()->agree(); }), ends);
        const QString limit = QStringLiteral(
            "You have more than 50 stock files in your stock folder. Stocks limitation is 50. Please remove "
            "extra files and restart application");
        QCOMPARE(app->dialogs.texts().contains(limit), ends);
        QCOMPARE(app->http.requested.isEmpty(), ends);
    }

    void exitEndsWithoutWriting()
    {
        StartWindow *s = Forms::start();
        // Animating first builds the main menu, so EXIT is checked to write nothing even with the
        // menu loaded.
        s->animate(); // the main menu exists by now
        const QStringList before = QDir(app->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY(endsProgram([&] { QTest::mouseClick(s->exitButton, Qt::LeftButton); }));
        QCOMPARE(QDir(app->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(app->dialogs.messages.isEmpty());
    }

    // The real client against the site served from 127.0.0.1.
    void agreeAgainstLoopbackSite_data()
    {
        QTest::addColumn<QString>("site"); // "full", "no marker" or "none"
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ends");
        QTest::newRow("current version") << "full" << "" << false;
        QTest::newRow("newer version out") << "no marker" << UpdateCheck::newVersionMessage() << true;
        QTest::newRow("nothing listening") << "none" << UpdateCheck::noHomePageMessage() << false;
    }
    void agreeAgainstLoopbackSite()
    {
        QFETCH(QString, site);
        QFETCH(QString, message);
        QFETCH(bool, ends);

        // Listening on port 0 lets the system pick a free loopback port. It is closed at once so
        // the Python server can bind it, and services.inf points at it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        app->writeFile(QStringLiteral("services.inf"),
                       QStringLiteral("[hosts]\r\nWebHost=127.0.0.1:%1\r\n").arg(port).toLatin1());

        QTemporaryDir www;
        const QString source = QStringLiteral(VALQUOR_SOURCE_DIR "/www");
        // The home page is always served. The marker file is copied only for "full", so "no
        // marker" answers 404 and "none" starts no server at all.
        QDir(www.path()).mkpath(QStringLiteral("download/currentversion/valquor"));
        QFile::copy(source + QStringLiteral("/valquor.htm"), www.path() + QStringLiteral("/valquor.htm"));
        if (site == QLatin1String("full")) {
            const QString marker = QStringLiteral("/download/currentversion/valquor/2.0.1");
            QVERIFY(QFile::copy(source + marker, www.path() + marker));
        }
        QProcess server;
        if (site != QLatin1String("none")) {
            server.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
                          QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                          www.path()});
            QVERIFY(server.waitForStarted());
            // Waits up to 5 s, trying a connection every 100 ms, until the server accepts, so
            // agree does not race its start.
            QTRY_VERIFY_WITH_TIMEOUT(
                [port] {
                    QTcpSocket s;
                    s.connectToHost(QHostAddress::LocalHost, port);
                    return s.waitForConnected(100);
                }(),
                5000);
        }
        // The real blocking client replaces the test's canned answers for this test only.
        BlockingHttpClient client;
        setHttpClient(&client);

        const bool ended = endsProgram([&] { Forms::start()->agree(); });
        // The server is stopped and reaped before any check, whatever the outcome.
        server.kill();
        server.waitForFinished();

        QCOMPARE(ended, ends);
        QCOMPARE(app->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(app->shell.opened, ends ? QStringList{UpdateCheck::homePageUrl()} : QStringList());
        QVERIFY(Forms::mainMenu()->isVisible());
    }

    // No WebHost chosen: no request to any host, and nothing to tell, also
    // without a network.
    void noWebHostNoUpdateCheck()
    {
        // No services.inf is written, so there is no WebHost; agree goes straight to the main
        // menu.
        StartWindow *s = Forms::start();
        s->show();
        QVERIFY(!endsProgram([&] { QTest::mouseClick(s->agreeButton, Qt::LeftButton); }));
        QVERIFY(app->http.requested.isEmpty());
        QVERIFY(app->dialogs.messages.isEmpty());
        QVERIFY(app->shell.opened.isEmpty());
        QVERIFY(!s->isVisible());
        QVERIFY(Forms::mainMenu()->isVisible());
    }

    // Help opens from the chosen web host, or else from the pages that ship
    // with the program, a portable build's own www folder included.
    void helpPagesOpenFromWhereTheUserChose_data()
    {
        // An empty services value means no services.inf is written at all.
        QTest::addColumn<QByteArray>("services");
        QTest::addColumn<QString>("opened");
        // A portable copy: the www folder beside the program.
        const QString shipped =
            QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/www/help/valquor/index.htm"))
                .toString();
        // Without a WebHost, even with only a QuoteHost set, help opens the index page as a file
        // beside the running program.
        QTest::newRow("no services.inf") << QByteArray() << shipped;
        QTest::newRow("quote host only") << QByteArray("[hosts]\r\nQuoteHost=127.0.0.1:9\r\n") << shipped;
        QTest::newRow("web host chosen") << QByteArray("[hosts]\r\nWebHost=127.0.0.1:8123\r\n")
                                         << QStringLiteral("http://127.0.0.1:8123/help/valquor/");
    }
    void helpPagesOpenFromWhereTheUserChose()
    {
        QFETCH(QByteArray, services);
        QFETCH(QString, opened);
        if (!services.isEmpty())
            app->writeFile(QStringLiteral("services.inf"), services);
        // The help icon is a label, so a mouse click on it is what opens the page.
        QTest::mouseClick(Forms::start()->helpIcon, Qt::LeftButton);
        QCOMPARE(app->shell.opened, QStringList{opened});
        // The build's program folder is such a portable copy.
        QVERIFY(QFileInfo::exists(QStringLiteral(VALQUOR_BINARY_DIR "/src/www/help/valquor/index.htm")));
    }

    // Closing the splash by its window counts as EXIT: the program ends, and the end is called
    // exactly once.
    void closingTheSplashIsExit()
    {
        StartWindow *s = Forms::start();
        s->show();
        QVERIFY(endsProgram([&] { s->close(); }));
        QCOMPARE(app->end.calls, 1);
    }

    void helpOpensTheHelpFolder()
    {
        QTest::mouseClick(Forms::start()->helpIcon, Qt::LeftButton);
        // With no services.inf, the address is whatever AppFolder::helpUrl builds for the help
        // path.
        QCOMPARE(app->shell.opened, QStringList{AppFolder::helpUrl(QStringLiteral("/help/valquor/"))});
    }
};

// Creates the application object and runs every slot of TestSplash, with its data rows.
QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
