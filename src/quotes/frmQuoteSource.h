#pragma once
// The "Quote Source" window: which service the quotes come from, its key
// and an optional address; "Test" asks for one symbol and shows the quote
// as a row would show it, or says why none came.
//
// control        | caption                | role
// ---------------|------------------------|----------------------------------------
// lblSource      | "Source"               | names cboSource
// cboSource      | (the four sources)     | Yahoo Finance, Finnhub, Twelve Data, CSV host
// lblKey         | "Key"                  | names txtKey
// txtKey         | (masked)               | the service's key (Finnhub, Twelve Data)
// lblAddress     | "Address"              | names txtAddress
// txtAddress     | (empty: public one)    | base address http[s]://host[:port] instead
// lblHelp        | where to get a key     | what the chosen source needs and gives
// lblSymbol      | "Test symbol"          | names txtSymbol
// txtSymbol      | "AAPL"                 | the symbol Test asks for
// cmdTest        | "Test"                 | downloads that symbol with the settings shown
// lblResult      | outcome of the test    | "Quote received..." or why it failed
// lvwFields      | Field / Value          | the twelve fields as a row shows them
// cmdSave        | "Save"                 | writes [quotes] of services.inf
// cmdClose       | "Close"                | closes without saving
#include "quotes/QuoteSettings.h"
#include "ui/FormBase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

class frmQuoteSource : public FormBase
{
    Q_OBJECT
public:
    explicit frmQuoteSource(QWidget *parent = nullptr);
    void Form_Load() override;

    QLabel *lblSource = nullptr;
    QComboBox *cboSource = nullptr;
    QLabel *lblKey = nullptr;
    QLineEdit *txtKey = nullptr;
    QLabel *lblAddress = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLabel *lblHelp = nullptr;
    QLabel *lblSymbol = nullptr;
    QLineEdit *txtSymbol = nullptr;
    QPushButton *cmdTest = nullptr;
    QLabel *lblResult = nullptr;
    QTreeWidget *lvwFields = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    void cboSource_Click();
    void cmdTest_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    // The settings as the controls show them.
    QuoteSettings settingsShown() const;

private:
    void setupUi(); // construction, in frmQuoteSourceLayout.cpp
    void showFields(const QStringList &values);
};
