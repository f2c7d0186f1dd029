#include "frmDetails.h"

#include "app/frmMain.h"

frmDetails::frmDetails(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Valquor  Stock Details"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    Command1 = new QPushButton(QStringLiteral("Refresh"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command10 = frmMain::makeAlarmMirror(central);
    ListView1 = new QTreeWidget(central);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(18);
    rade = new QLabel(QStringLiteral("0"), central);
    rade->setObjectName(QStringLiteral("rade"));
    rade->setToolTip(QStringLiteral("0"));
    rade->hide();
    nerade = new QLabel(QStringLiteral("0"), central);
    nerade->setObjectName(QStringLiteral("nerade"));
    nerade->hide();
    imgstatus = new QLabel(central);
    imgstatus->setObjectName(QStringLiteral("imgstatus"));
    imgDataStatus = new QLabel(central);
    imgDataStatus->setObjectName(QStringLiteral("imgDataStatus"));
    WarningCheck = new QCheckBox(QStringLiteral("Don't show this message again"), central);
    WarningCheck->setObjectName(QStringLiteral("WarningCheck"));
    sbStatusBar = new StatusPanels(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);
    sbStatusBar->addPanel(StatusPanels::Text, QStringLiteral("Showing Stock Details"), 1);
    sbStatusBar->addPanel(StatusPanels::Date);
    sbStatusBar->addPanel(StatusPanels::Time);
    connect(Command1, &QPushButton::clicked, this, &frmDetails::Command1_Click);
}

void frmDetails::Form_Load()
{
}
