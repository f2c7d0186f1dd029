#pragma once
// The "Quote Source" window: which service the quotes come from, its key
// and an optional address; "Test" asks for one symbol and shows the quote
// as a row would show it, or says why none came.
//
// control      | "caption"           | role
// -------------|---------------------|----------------------------------------
// sourceLabel  | "Source"            | names sourceBox
// sourceBox    | (the four sources)  | Yahoo Finance, Finnhub, Twelve Data, CSV host
// keyLabel     | "Key"               | names keyBox
// keyBox       | (masked)            | the service's key (Finnhub, Twelve Data)
// addressLabel | "Address"           | names addressBox
// addressBox   | (empty: public one) | base address http[s]://host[:port] instead
// sourceHelp   | where to get a key  | what the chosen source needs and gives
// symbolLabel  | "Test symbol"       | names symbolBox
// symbolBox    | "AAPL"              | the symbol Test asks for
// testButton   | "Test"              | downloads that symbol with the settings shown
// resultLabel  | outcome of the test | "Quote received..." or why it failed
// fieldList    | Field / Value       | the twelve fields as a row shows them
// saveButton   | "Save"              | writes [quotes] of services.inf
// closeButton  | "Close"             | closes without saving
#include "quotes/QuoteSettings.h"
#include "ui/FormBase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

class QuoteSourceWindow : public FormBase
{
    Q_OBJECT
public:
    explicit QuoteSourceWindow(QWidget *parent = nullptr);
    void load() override;

    QLabel *sourceLabel = nullptr;
    QComboBox *sourceBox = nullptr;
    QLabel *keyLabel = nullptr;
    QLineEdit *keyBox = nullptr;
    QLabel *addressLabel = nullptr;
    QLineEdit *addressBox = nullptr;
    QLabel *sourceHelp = nullptr;
    QLabel *symbolLabel = nullptr;
    QLineEdit *symbolBox = nullptr;
    QPushButton *testButton = nullptr;
    QLabel *resultLabel = nullptr;
    QTreeWidget *fieldList = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;

    void sourceChosen();
    void testSource();
    void save();
    void closeWithoutSaving();

    // The settings as the controls show them.
    QuoteSettings settingsShown() const;

private:
    void setupUi(); // construction, in QuoteSourceWindowLayout.cpp
    void showFields(const QStringList &values);
};
