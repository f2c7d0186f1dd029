#include "frmSENDEALARM.h"

frmSENDEALARM::frmSENDEALARM(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSENDEALARM"));
    setWindowTitle(QStringLiteral("Sending E-Alarm"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
}

void frmSENDEALARM::Form_Load()
{
}
