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
    Command10 = new QPushButton(QStringLiteral("Alarm is off"), central);
    Command10->setObjectName(QStringLiteral("Command10"));
    // The alarm switch lives on the main menu; this button only presses it.
    connect(Command10, &QPushButton::clicked, this, [] { Press(Forms::main()->Command4); });
}

void frmConfig::Form_Load()
{
}
