#pragma once
#include <QWidget>

#include <array>

// A thin frame of four strips, FormBase::edgeThickness thick, that follow
// its size: two white and two grey, a sunken edge.
class Bevel : public QWidget
{
    Q_OBJECT
public:
    explicit Bevel(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::array<QWidget *, 4> m_strips{}; // left, top, right, bottom
};
