// Construction of the Quote Source window's controls.
#include "frmQuoteSource.h"

#include "quotes/QuoteSources.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// Every control is found by its member name and read out by its caption.
template<class W>
W *named(W *w, const char *name, const QString &spoken)
{
    // The object name lets code find the widget with findChild; the accessible name is what a
    // screen reader announces.
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(spoken);
    return w;
}

} // namespace

// Every control is a child of the central widget. The layout stacks the settings form, the test
// row, the result label, the field list and a right-aligned button row.
void frmQuoteSource::setupUi()
{
    setWindowTitle(QStringLiteral("Quote Source"));
    auto *central = new QWidget(this);
    setCentralWidget(central);

    // Each item shows the display name and carries QuoteSettings::name(source) as item data, so
    // code can read the selection through currentData. Indexes follow the order of this list.
    cboSource = named(new QComboBox(central), "cboSource", QStringLiteral("Source"));
    for (const auto source : {QuoteSettings::Source::Yahoo, QuoteSettings::Source::Finnhub,
                              QuoteSettings::Source::TwelveData, QuoteSettings::Source::Csv})
        cboSource->addItem(QuoteSources::displayName(source), QuoteSettings::name(source));
    txtKey = named(new QLineEdit(central), "txtKey", QStringLiteral("Key"));
    // The key is masked while typed.
    txtKey->setEchoMode(QLineEdit::Password);
    txtKey->setMaxLength(200);
    txtAddress = named(new QLineEdit(central), "txtAddress", QStringLiteral("Address"));
    txtAddress->setMaxLength(200);
    lblHelp = named(new QLabel(central), "lblHelp", QStringLiteral("About this source"));
    lblHelp->setWordWrap(true);
    // Plain text keeps any angle brackets in a help text from being read as markup; selection lets
    // the user copy it.
    lblHelp->setTextFormat(Qt::PlainText);
    lblHelp->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The symbol box starts filled in, so a test runs without typing a symbol.
    txtSymbol = named(new QLineEdit(QStringLiteral("AAPL"), central), "txtSymbol", QStringLiteral("Test symbol"));
    txtSymbol->setMaxLength(30);
    cmdTest = named(new QPushButton(QStringLiteral("Test"), central), "cmdTest", QStringLiteral("Test"));
    lblResult = named(new QLabel(central), "lblResult", QStringLiteral("Test result"));
    lblResult->setWordWrap(true);
    lblResult->setTextFormat(Qt::PlainText);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The twelve field rows are made here with empty values.
    lvwFields = named(new QTreeWidget(central), "lvwFields", QStringLiteral("Quote fields"));
    lvwFields->setHeaderLabels({QStringLiteral("Field"), QStringLiteral("Value")});
    lvwFields->setRootIsDecorated(false);
    lvwFields->header()->setAccessibleName(QStringLiteral("Column titles"));
    // The list only displays values; rows cannot be selected.
    lvwFields->setSelectionMode(QAbstractItemView::NoSelection);
    for (const char *field : {"Symbol", "Last Trade", "Last Trade Date", "Last Trade Time", "Change", "% Change",
                              "Open", "Day High", "Day Low", "Bid", "Ask", "Volume"})
        new QTreeWidgetItem(lvwFields, {QString::fromLatin1(field), QString()});
    // The Field column fits its longest name.
    lvwFields->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    cmdSave = named(new QPushButton(QStringLiteral("Save"), central), "cmdSave", QStringLiteral("Save"));
    cmdClose = named(new QPushButton(QStringLiteral("Close"), central), "cmdClose", QStringLiteral("Close"));

    auto *form = new QFormLayout;
    // The label is taken by reference so the member pointer gets filled. Its accessible name drops
    // the '&' marker, so "&Source" is read as "Source". setBuddy makes the mnemonic, here Alt+S,
    // focus the field.
    const auto row = [&](QLabel *&label, const char *name, const QString &caption, QWidget *field) {
        label = named(new QLabel(caption, central), name, QString(caption).remove(u'&'));
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(lblSource, "lblSource", QStringLiteral("&Source"), cboSource);
    row(lblKey, "lblKey", QStringLiteral("&Key"), txtKey);
    row(lblAddress, "lblAddress", QStringLiteral("&Address"), txtAddress);
    // A single widget in a form row spans both columns.
    form->addRow(lblHelp);

    auto *test = new QHBoxLayout;
    // This label sits in the test row, not the form. Its mnemonic is Alt+Y, which leaves Alt+S to
    // the Source label.
    lblSymbol = named(new QLabel(QStringLiteral("Test s&ymbol"), central), "lblSymbol", QStringLiteral("Test symbol"));
    lblSymbol->setBuddy(txtSymbol);
    test->addWidget(lblSymbol);
    // Stretch 1 gives the symbol box the spare width.
    test->addWidget(txtSymbol, 1);
    test->addWidget(cmdTest);

    auto *buttons = new QHBoxLayout;
    // The stretch pushes Save and Close to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    // Passing central makes this the central widget's layout; the nested layouts are parented when
    // added.
    auto *all = new QVBoxLayout(central);
    all->addLayout(form);
    all->addLayout(test);
    all->addWidget(lblResult);
    // The field list takes any extra height.
    all->addWidget(lvwFields, 1);
    all->addLayout(buttons);

    resize(tw(7200), tw(6600));
}
