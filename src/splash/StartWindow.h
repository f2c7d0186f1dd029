#pragma once
// The start-up window: terms acceptance and update check.
//
// control        | "caption"             | role
// ---------------|-----------------------|------------------------------------------
// makerLabel     | "Drelmak"             | the maker
// productName    | " VALQUOR"            | the product name (productShadow is its shadow)
// versionLabel   | "KARSE VERSION 2.0.1" | edition and version, set at load
// noticeText     | (the notice)          | the terms about the free quote source
// agreeButton    | "AGREE"               | accepts the terms: main menu, update check
// exitButton     | "EXIT"                | ends the program
// pleaseWait     | "Please  Wait..."     | shown until the first animation cycle ends
// animation      | (picture)             | the animation, frames from the main menu
// helpIcon       | (help icon)           | opens the help folder
// animationTimer | (50 ms)               | the animation; "AGREE" changes colour each cycle
#include "ui/ClickLabel.h"
#include "ui/FormBase.h"
#include "ui/HelpIcon.h"

#include <QLabel>
#include <QTimer>

class StartWindow : public FormBase
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);
    void load() override;

    QLabel *makerLabel = nullptr;
    QLabel *productName = nullptr;
    QLabel *productShadow = nullptr;       // shadow of the product name
    QLabel *versionLabel = nullptr;
    QLabel *noticeText = nullptr;      // the notice
    ClickLabel *agreeButton = nullptr; // "AGREE"
    ClickLabel *exitButton = nullptr;  // "EXIT"
    QLabel *pleaseWait = nullptr;      // "Please  Wait..."
    QLabel *animation = nullptr;       // animation display
    HelpIcon *helpIcon = nullptr;
    QTimer *animationTimer = nullptr;       // the animation, 50 ms

    void animate();
    void agree();       // AGREE
    void exitProgram(); // EXIT
    void showHelp();

    // Frames of the animation shown in this cycle, 0..16.
    int frameCount() const { return m_frameCount; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape is EXIT; Return that no control took is AGREE.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Builds the controls (StartWindowLayout.cpp).
    void setupUi();
    static void setTextColor(QLabel *label, const QColor &color);
    // The colours "AGREE" takes in turn, and that of "EXIT".
    inline static const QColor kAgreeGreen{0x00, 0xFF, 0x00};
    inline static const QColor kExitRed{0xFF, 0x00, 0x00};

    int m_frameCount = 0;
};
