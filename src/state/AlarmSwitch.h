#pragma once
// The program-wide alarm switch: on or off, and the phase of its blinking.
// The main menu's switch and its mirrors on the other windows draw
// themselves from here; nothing reads a caption to learn the state.
#include <QObject>
#include <QString>

class AlarmSwitch : public QObject
{
    Q_OBJECT
public:
    // The back colour the switch buttons show: the blink's two phases, and
    // the system's button face the sound window leaves behind.
    enum class Look { Rest, Lit, SystemFace };

    bool isOn() const { return m_on; }
    Look look() const { return m_look; }
    // "Alarm is ON" or "Alarm is off".
    QString caption() const { return caption(m_on); }
    static QString caption(bool on);

    // On, or off with the given look.
    void switchOn();
    void switchOff(Look look = Look::Rest);
    // One blink: Rest and Lit take turns.
    void blink();

signals:
    void changed();

private:
    void set(bool on, Look look);
    bool m_on = false;
    Look m_look = Look::Rest;
};

// The one switch of the program.
AlarmSwitch &alarmSwitch();
