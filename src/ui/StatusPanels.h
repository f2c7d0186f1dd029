#pragma once
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

// A status bar of fixed panels: text panels, and date or time panels that
// keep themselves current. Panels are counted from 1.
class StatusPanels : public QStatusBar
{
    Q_OBJECT
public:
    enum Kind { Text, Date, Time };
    explicit StatusPanels(QWidget *parent = nullptr);
    // Adds a panel and answers its number.
    int addPanel(Kind kind, const QString &text = QString(), int stretch = 0);
    QLabel *panel(int number) const;
    QString panelText(int number) const;
    void setPanelText(int number, const QString &text);
    int panelCount() const { return int(m_panels.size()); }

private:
    void tick();
    QList<QPair<Kind, QLabel *>> m_panels;
    QTimer m_clock;
};
