#include "frmNewStock.h"

#include "app/frmMain.h"
#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/FileHelpers.h"

#include <QDir>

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
    List1->hide(); // shown by a listing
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

    connect(cmdopenTT, &QPushButton::clicked, this, &frmNewStock::LoadStock);
    connect(Command1, &QPushButton::clicked, this, &frmNewStock::SaveStock);
    connect(Command8, &QPushButton::clicked, this, &frmNewStock::ClearAllHighs);
}

void frmNewStock::Form_Load()
{
}

namespace {

int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox *box, int value)
{
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace

StockRecord frmNewStock::buffer() const
{
    StockRecord r;
    r.StockName = txtStockName->text();
    r.Symbol = txtSymbol->text();
    r.PricePaid = txtPrice->text();
    r.DollarDecrease = txtAlarm->text();
    r.DollarDecreaseOn = checkValue(Check1);
    r.DollarIncrease = txtAlarm2->text();
    r.DollarIncreaseOn = checkValue(Check2);
    r.PercentDecrease = txtAlarm3->text();
    r.PercentDecreaseOn = checkValue(Check3);
    r.PercentIncrease = txtAlarm4->text();
    r.PercentIncreaseOn = checkValue(Check4);
    r.MaxHigh = lblMaxHigh->text();
    r.Note = txtNote->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return r;
}

void frmNewStock::setBuffer(const StockRecord &r)
{
    txtStockName->setText(r.StockName);
    txtSymbol->setText(r.Symbol);
    txtPrice->setText(r.PricePaid);
    txtAlarm->setText(r.DollarDecrease);
    setCheckValue(Check1, r.DollarDecreaseOn);
    txtAlarm2->setText(r.DollarIncrease);
    setCheckValue(Check2, r.DollarIncreaseOn);
    txtAlarm3->setText(r.PercentDecrease);
    setCheckValue(Check3, r.PercentDecreaseOn);
    txtAlarm4->setText(r.PercentIncrease);
    setCheckValue(Check4, r.PercentIncreaseOn);
    lblMaxHigh->setText(r.MaxHigh);
    QString note = r.Note;
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (txtNote->toPlainText() != note)
        txtNote->setPlainText(note);
}

void frmNewStock::LoadStock()
{
    if (txtStockName->text().isEmpty()) {
        txtStockName->setFocus();
        return;
    }
    QDir().mkpath(AppFolder::stocksFolder());
    StockRecord r = buffer();
    if (!StockFile::exists(r.StockName)) {
        txtStockName->clear();
        txtSymbol->clear();
        txtPrice->setText(QStringLiteral("0.00"));
        txtAlarm->setText(QStringLiteral("0"));
        return;
    }
    if (StockFile::read(r.StockName, &r))
        setBuffer(r);
}

void frmNewStock::SaveStock()
{
    const QString note = txtNote->toPlainText();
    if (note.isEmpty() || note == u"0")
        txtNote->setPlainText(QStringLiteral("New Stock"));

    if (isVisible()) {
        const auto refuse = [](QLineEdit *box, const QString &text) {
            MsgBox(text);
            box->setFocus();
        };
        if (txtStockName->text().isEmpty())
            return refuse(txtStockName, QStringLiteral(" Stock Name can't be empty"));
        if (txtSymbol->text().isEmpty())
            return refuse(txtSymbol, QStringLiteral(" Stock Symbol can't be empty"));
        if (txtPrice->text().isEmpty())
            return refuse(txtPrice, QStringLiteral(" Stock Price can't be empty"));
        // Compared as text, as it always was: ".5" and "-3" are refused,
        // "0.5" passes.
        if (txtPrice->text().compare(QStringLiteral("0.00")) <= 0)
            return refuse(txtPrice, QStringLiteral(" Stock Price can't be empty or less then zero"));
    }

    for (QLineEdit *box : {txtAlarm, txtAlarm2, txtAlarm3, txtAlarm4}) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    }

    QDir().mkpath(AppFolder::stocksFolder());
    const QString name = txtStockName->text();
    // A name that cannot name a file of its own in Stocks is never written.
    if (!StockFile::pathFor(name).isEmpty()) {
        if (!StockFile::exists(name)) {
            if (CountStockFiles(AppFolder::stocksFolder()) > 49)
                return;
            lblMaxHigh->setText(QStringLiteral("0"));
        }
        if (Check5->checkState() == Qt::Checked)
            lblMaxHigh->setText(QStringLiteral("0"));
        StockFile::write(buffer());
    }

    if (!List1->isHidden()) {
        List1->clear();
        List1->addItems(GetFolderFiles(AppFolder::stocksFolder()));
    }
    const QList<QListWidgetItem *> found = List1->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        List1->setCurrentItem(found.first());
}

void frmNewStock::ClearAllHighs()
{
    if (isVisible()
        && MsgBox(QStringLiteral("Set all Stocks HIGH to Zero?"), MsgIcon::None, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    setEnabled(false);
    sbStatusBar->setPanelText(1, QStringLiteral("Clear ALL Stocks HIGH"));
    List1->show();
    List1->clear();
    const QString folder = AppFolder::stocksFolder();
    if (!DirExists(folder)) {
        sbStatusBar->setPanelText(1, QStringLiteral("Edit Stocks Menu"));
        setEnabled(true);
        return;
    }
    const QStringList names = GetFolderFiles(folder);
    List1->addItems(names);
    if (names.isEmpty()) {
        MsgBox(QStringLiteral("Your Stock List is empty"));
        setEnabled(true);
        return;
    }
    for (const QString &name : names) {
        txtStockName->setText(name);
        Press(cmdopenTT);
        lblMaxHigh->setText(QStringLiteral("0"));
        sbStatusBar->setPanelText(1, QStringLiteral("Now Clear ") + name + QStringLiteral(" HIGH"));
        Press(Command1);
    }
    sbStatusBar->setPanelText(1, QStringLiteral("Edit Stocks Menu"));
    setEnabled(true);
}
