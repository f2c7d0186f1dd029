#pragma once
// The e-alarm message window: writes, tests, saves, opens and deletes
// e-alarms; hidden, it loads and sends them for the dispatch. It owns the
// SMTP client.
//
//   control               | "caption"      | role
//   toolbar               | (icons)        | 2 "Test the Alarm (Send E-Mail Now)", 3 "Open saved
//                                     |                | E-Alarm", 4 "Save E-Alarm", 5 "Delete E-Alarm", 7 "Show Help"
//   headerBoxes[0]        | "To:"          | the recipient; names the e-alarm's file
//   headerBoxes[1]        | "From:"        | the From name, stored only
//   headerBoxes[2]        | "Subject :"    | the subject
//   bodyEdit              |                | the e-alarm's own text
//   statusLabel           | "Status : Ide" | the send's progress
//   busyPicture           |                | busy or idle picture
//   boxesBevel, bodyBevel |                | sunken frames around the boxes and the text
//   sendLoadedButton      | hidden         | sends the loaded e-alarm for a dispatch
#include "ui/Bevel.h"
#include "ui/FocusTint.h"
#include "ui/FormBase.h"
#include "ealarm/KeepAlive.h"
#include "ealarm/SmtpClient.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>

#include <array>

class QTcpSocket;
struct EAlarmDocument;

class EAlarmMessageWindow : public FormBase
{
    Q_OBJECT
public:
    explicit EAlarmMessageWindow(QWidget *parent = nullptr);
    void load() override;
    void unloading() override;

    QToolBar *toolbar = nullptr;
    // toolbar's buttons by position 1..7 (index 0 unused); 1 and 6 are separators.
    std::array<QAction *, 8> Buttons{};
    std::array<QLineEdit *, 3> headerBoxes{}; // recipient, From name, subject
    QTextEdit *bodyEdit = nullptr;            // the body
    QWidget *toolbarPanel = nullptr;
    QFrame *statusFrame = nullptr;
    QLabel *busyPicture = nullptr;
    QLabel *statusLabel = nullptr;
    Bevel *boxesBevel = nullptr;
    Bevel *bodyBevel = nullptr;
    QPushButton *sendLoadedButton = nullptr; // hidden: sendLoadedEAlarm
    SmtpClient *client = nullptr;
    QTcpSocket *smtp = nullptr;       // the client's socket

    void toolbarClicked(int index);
    // Fills the boxes and the editor from the e-alarm file of that name in
    // the Alarm folder; false, after telling the user, when it does not load.
    bool loadEAlarmDocument(const QString &name);
    void sendLoadedEAlarm();

    // The editor's text with CR LF line ends, as stored and sent.
    QString bodyText() const;

signals:
    // The window is going; the setup window shows itself again.
    void unloaded();
    // The connection broke during a send; the setup window recovers.
    void sendFailed(const QString &description);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool followsItsSize() const override { return true; } // its resize rules place the controls

private:
    void setupUi();
    void testSend();
    void openDocument();
    void saveDocument();
    void deleteDocument();
    void fill(const EAlarmDocument &doc);
    // Fills the message fields of the client; false when the e-alarm is
    // skipped (its message already shown).
    bool composeMessage(const QString &missingRecipient, const QString &missingTitle,
                        const QString &invalidTitle);
    void socketError(const QString &description);
    void setBusyPicture(bool busy);
    void layoutControls();

    FocusTint *m_tint = nullptr;
    KeepAlive m_keepAlive{this};
};
