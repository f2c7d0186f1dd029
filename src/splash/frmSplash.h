#pragma once
// The start-up window: terms acceptance and update check.
#include "ui/ClickLabel.h"
#include "ui/FormBase.h"

#include <QLabel>
#include <QTimer>

class frmSplash : public FormBase
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    void Form_Load() override;

    QLabel *lblCompanyProduct = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *Label1 = nullptr;       // shadow of the product name
    QLabel *LabelVersion = nullptr;
    QLabel *Label2 = nullptr;       // the notice
    ClickLabel *Label3 = nullptr;   // "AGREE"
    ClickLabel *Label5 = nullptr;   // "EXIT"
    QLabel *Label9 = nullptr;       // "Please  Wait..."
    QLabel *Image1 = nullptr;       // animation display
    ClickLabel *imgHELP = nullptr;
    QLabel *lblcount = nullptr;     // animation frame counter
    QTimer *Timer1 = nullptr;       // the animation, 50 ms

    void Timer1_Timer();
    void Label3_Click(); // AGREE
    void Label5_Click(); // EXIT
    void imgHELP_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
