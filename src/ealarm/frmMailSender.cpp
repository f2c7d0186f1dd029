#include "frmMailSender.h"

frmMailSender::frmMailSender(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmMailSender"));
    setWindowTitle(QStringLiteral("Valquor  E-Alarm"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
}

void frmMailSender::Form_Load()
{
}
