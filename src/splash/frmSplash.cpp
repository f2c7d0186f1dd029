#include "frmSplash.h"

frmSplash::frmSplash(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Valquor"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
}

void frmSplash::Form_Load()
{
}
