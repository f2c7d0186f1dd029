#include "frmConfig.h"

frmConfig::frmConfig(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Valquor  Setup E-Alarm"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
}

void frmConfig::Form_Load()
{
}
