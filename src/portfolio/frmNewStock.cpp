#include "frmNewStock.h"

#include "app/frmMain.h"

frmNewStock::frmNewStock(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmNewStock"));
    setWindowTitle(QStringLiteral("Valquor  Edit Stocks"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    txtStockName = new QLineEdit(central);
    txtStockName->setObjectName(QStringLiteral("txtStockName"));
    txtSymbol = new QLineEdit(central);
    txtSymbol->setObjectName(QStringLiteral("txtSymbol"));
    txtPrice = new QLineEdit(QStringLiteral("0.00"), central);
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    txtAlarm = new QLineEdit(QStringLiteral("0"), central);
    txtAlarm->setObjectName(QStringLiteral("txtAlarm"));
    Check1 = new QCheckBox(central);
    Check1->setObjectName(QStringLiteral("Check1"));
    txtAlarm2 = new QLineEdit(QStringLiteral("0"), central);
    txtAlarm2->setObjectName(QStringLiteral("txtAlarm2"));
    Check2 = new QCheckBox(central);
    Check2->setObjectName(QStringLiteral("Check2"));
    txtAlarm3 = new QLineEdit(QStringLiteral("0"), central);
    txtAlarm3->setObjectName(QStringLiteral("txtAlarm3"));
    Check3 = new QCheckBox(central);
    Check3->setObjectName(QStringLiteral("Check3"));
    txtAlarm4 = new QLineEdit(QStringLiteral("0"), central);
    txtAlarm4->setObjectName(QStringLiteral("txtAlarm4"));
    Check4 = new QCheckBox(central);
    Check4->setObjectName(QStringLiteral("Check4"));
    lblMaxHigh = new QLabel(QStringLiteral("0"), central);
    lblMaxHigh->setObjectName(QStringLiteral("lblMaxHigh"));
    txtNote = new QPlainTextEdit(QStringLiteral("New Stock"), central);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    Check5 = new QCheckBox(central);
    Check5->setObjectName(QStringLiteral("Check5"));
    List1 = new QListWidget(central);
    List1->setObjectName(QStringLiteral("List1"));
    cmdopenTT = new QPushButton(central);
    cmdopenTT->setObjectName(QStringLiteral("cmdopenTT"));
    cmdopenTT->setVisible(false);
    Command1 = new QPushButton(QStringLiteral("Save"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command8 = new QPushButton(QStringLiteral("Clear All"), central);
    Command8->setObjectName(QStringLiteral("Command8"));
    cmdNew = new QPushButton(QStringLiteral("New"), central);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    Command3 = new QPushButton(QStringLiteral("Main Menu"), central);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command10 = frmMain::makeAlarmMirror(central);
    sbStatusBar = new StatusPanels(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("Edit Stocks Menu"), 1);
}

void frmNewStock::Form_Load()
{
}
