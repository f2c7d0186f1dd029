#include "frmConfig.h"

#include "app/frmMain.h"

frmConfig::frmConfig(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Valquor  Setup E-Alarm"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    Command9 = new QPushButton(QStringLiteral("E-Alarm OFF"), central);
    Command9->setObjectName(QStringLiteral("Command9"));
    Command10 = frmMain::makeAlarmMirror(central);
}

void frmConfig::Form_Load()
{
}
