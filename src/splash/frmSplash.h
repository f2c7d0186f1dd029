#pragma once
// The start-up window: terms acceptance and update check.
//
// control           | "caption"            | role
// ------------------|----------------------|------------------------------------------
// lblCompanyProduct | "Drelmak"            | the maker
// lblProductName    | " VALQUOR"           | the product name (Label1 is its shadow)
// LabelVersion      | "KARSE VERSION 2.0.1"| edition and version, set at load
// Label2            | (the notice)         | the terms about the free quote source
// Label3            | "AGREE"              | accepts the terms: main menu, update check
// Label5            | "EXIT"               | ends the program
// Label9            | "Please  Wait..."    | shown until the first animation cycle ends
// Image1            | (picture)            | the animation, frames from the main menu
// imgHELP           | (help icon)          | opens the help folder
// Timer1            | (50 ms)              | the animation; "AGREE" changes colour each cycle
#include "ui/ClickLabel.h"
#include "ui/FormBase.h"
#include "ui/HelpIcon.h"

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
    HelpIcon *imgHELP = nullptr;
    QTimer *Timer1 = nullptr;       // the animation, 50 ms

    void Timer1_Timer();
    void Label3_Click(); // AGREE
    void Label5_Click(); // EXIT
    void imgHELP_Click();

    // Frames of the animation shown in this cycle, 0..16.
    int frameCount() const { return m_frameCount; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape is EXIT; Return that no control took is AGREE.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Builds the controls (frmSplashLayout.cpp).
    void setupUi();
    static void setTextColor(QLabel *label, const QColor &color);
    // The colours "AGREE" takes in turn, and that of "EXIT".
    inline static const QColor kAgreeGreen{0x00, 0xFF, 0x00};
    inline static const QColor kExitRed{0xFF, 0x00, 0x00};

    int m_frameCount = 0;
};
