#include "frmDetails.h"

frmDetails::frmDetails(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Valquor  Stock Details"));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    Command1 = new QPushButton(QStringLiteral("Refresh"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    ListView1 = new QTreeWidget(central);
    ListView1->setObjectName(QStringLiteral("ListView1"));
}

void frmDetails::Form_Load()
{
}
