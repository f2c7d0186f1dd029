// Construction of the Quote Source window's controls.
#include "QuoteSourceWindow.h"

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
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(spoken);
    return w;
}

} // namespace

void QuoteSourceWindow::setupUi()
{
    setWindowTitle(QStringLiteral("Quote Source"));
    auto *central = new QWidget(this);
    setCentralWidget(central);

    // The item data is the name that findData looks up in load and that fromName reads back in
    // settingsShown; the text shown comes from QuoteSources::displayName.
    sourceBox = named(new QComboBox(central), "sourceBox", QStringLiteral("Source"));
    for (const auto source : {QuoteSettings::Source::Yahoo, QuoteSettings::Source::Finnhub,
                              QuoteSettings::Source::TwelveData, QuoteSettings::Source::Csv})
        sourceBox->addItem(QuoteSources::displayName(source), QuoteSettings::name(source));
    keyBox = named(new QLineEdit(central), "keyBox", QStringLiteral("Key"));
    // The key is masked on screen and capped at 200 characters; the symbol box below allows 30.
    keyBox->setEchoMode(QLineEdit::Password);
    keyBox->setMaxLength(200);
    addressBox = named(new QLineEdit(central), "addressBox", QStringLiteral("Address"));
    addressBox->setMaxLength(200);
    sourceHelp = named(new QLabel(central), "sourceHelp", QStringLiteral("About this source"));
    sourceHelp->setWordWrap(true);
    // Plain text keeps the help and result texts from being read as rich text. The result text can
    // carry messages from the service; both texts can be selected with the mouse.
    sourceHelp->setTextFormat(Qt::PlainText);
    sourceHelp->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Starts with a symbol already filled in, so Test works without typing.
    symbolBox = named(new QLineEdit(QStringLiteral("AAPL"), central), "symbolBox", QStringLiteral("Test symbol"));
    symbolBox->setMaxLength(30);
    testButton = named(new QPushButton(QStringLiteral("Test"), central), "testButton", QStringLiteral("Test"));
    resultLabel = named(new QLabel(central), "resultLabel", QStringLiteral("Test result"));
    resultLabel->setWordWrap(true);
    resultLabel->setTextFormat(Qt::PlainText);
    resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fieldList = named(new QTreeWidget(central), "fieldList", QStringLiteral("Quote fields"));
    fieldList->setHeaderLabels({QStringLiteral("Field"), QStringLiteral("Value")});
    fieldList->setRootIsDecorated(false);
    fieldList->header()->setAccessibleName(QStringLiteral("Column titles"));
    fieldList->setSelectionMode(QAbstractItemView::NoSelection);
    // Twelve rows in the order showFields fills them from the parsed quote: symbol, prices, date
    // and time, change, open, high, low, bid, ask, volume.
    for (const char *field : {"Symbol", "Last Trade", "Last Trade Date", "Last Trade Time", "Change", "% Change",
                              "Open", "Day High", "Day Low", "Bid", "Ask", "Volume"})
        new QTreeWidgetItem(fieldList, {QString::fromLatin1(field), QString()});
    fieldList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    saveButton = named(new QPushButton(QStringLiteral("Save"), central), "saveButton", QStringLiteral("Save"));
    closeButton = named(new QPushButton(QStringLiteral("Close"), central), "closeButton", QStringLiteral("Close"));

    auto *form = new QFormLayout;
    // Creates a form label whose caption holds an & mnemonic. The spoken name drops the &, and
    // setBuddy makes the mnemonic key move focus to the field.
    const auto row = [&](QLabel *&label, const char *name, const QString &caption, QWidget *field) {
        label = named(new QLabel(caption, central), name, QString(caption).remove(u'&'));
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(sourceLabel, "sourceLabel", QStringLiteral("&Source"), sourceBox);
    row(keyLabel, "keyLabel", QStringLiteral("&Key"), keyBox);
    row(addressLabel, "addressLabel", QStringLiteral("&Address"), addressBox);
    form->addRow(sourceHelp);

    auto *test = new QHBoxLayout;
    // Built outside row because it sits in the test row's horizontal layout, not in the form.
    symbolLabel = named(new QLabel(QStringLiteral("Test s&ymbol"), central), "symbolLabel", QStringLiteral("Test symbol"));
    symbolLabel->setBuddy(symbolBox);
    test->addWidget(symbolLabel);
    test->addWidget(symbolBox, 1);
    test->addWidget(testButton);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    // From top to bottom: the form, the test row, the result text, the field list that takes any
    // spare height, and the buttons, pushed right by the stretch.
    auto *all = new QVBoxLayout(central);
    all->addLayout(form);
    all->addLayout(test);
    all->addWidget(resultLabel);
    all->addWidget(fieldList, 1);
    all->addLayout(buttons);

    resize(tw(7200), tw(6600));
}
