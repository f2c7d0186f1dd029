// What a user reads on the windows: every caption whole inside its button,
// the editor's help line whole inside the window.
#include "TestSeams.h"

#include "ui/Forms.h"
#include "ui/PictureButton.h"
#include "menu/frmMain.h"
#include "portfolio/frmNewStock.h"
#include "sound/frmPlayer.h"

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
};

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
