/*
 * Builds a status bar of numbered, sunken label panels: text panels keep what they are given,
 * while date and time panels are rewritten by tick from the app clock. One timer serves all
 * panels; it starts with the first date or time panel, and each tick refreshes every non-text
 * panel.
 */
#include "StatusPanels.h"

#include "util/Clock.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    // Only configured here, so a bar of text panels alone never ticks.
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &StatusPanels::tick);
}

int StatusPanels::addPanel(Kind kind, const QString &text, int stretch)
{
    auto *label = new QLabel(text, this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setObjectName(QStringLiteral("panel%1").arg(m_panels.size() + 1));
    // Named by what the panel shows, not by its changing text.
    if (kind == Date) {
        label->setAccessibleName(QStringLiteral("Date"));
    } else if (kind == Time) {
        label->setAccessibleName(QStringLiteral("Time"));
    } else {
        // Earlier Text panels number the new one: none gives "Status", one gives "Status 2", two
        // give "Status 3"; date and time panels do not count.
        const auto texts = std::count_if(m_panels.cbegin(), m_panels.cend(), [](const auto &p) { return p.first == Text; });
        label->setAccessibleName(texts == 0 ? QStringLiteral("Status") : QStringLiteral("Status %1").arg(texts + 1));
    }
    addPermanentWidget(label, stretch);
    m_panels.append({kind, label});
    if (kind != Text) {
        // The immediate tick fills the new panel at once instead of up to a second later; calling
        // start again only restarts the interval.
        tick();
        m_clock.start();
    }
    return int(m_panels.size());
}

QLabel *StatusPanels::panel(int number) const
{
    // Any number outside 1..count, zero and negatives included, gives nullptr, so panelText
    // answers empty and setPanelText does nothing.
    return number >= 1 && number <= m_panels.size() ? m_panels[number - 1].second : nullptr;
}

QString StatusPanels::panelText(int number) const
{
    const QLabel *l = panel(number);
    return l ? l->text() : QString();
}

void StatusPanels::setPanelText(int number, const QString &text)
{
    if (QLabel *l = panel(number))
        l->setText(text);
}

void StatusPanels::tick()
{
    const QDateTime now = appClock().now();
    const QLocale locale;
    for (const auto &[kind, label] : m_panels) {
        if (kind == Date)
            label->setText(locale.toString(now.date(), QLocale::ShortFormat));
        else if (kind == Time)
            label->setText(locale.toString(now.time(), QLocale::ShortFormat));
    }
}
