/*
 * Test double for the media graph. FakeMedia installs a factory that builds FakeMediaGraph objects
 * pointing back to it, and each graph reads its render outcome and inaudible reason from that
 * owner. The test moves playback time by hand through advance().
 */
#include "FakeMediaGraph.h"

#include <algorithm>

FakeMediaGraph::FakeMediaGraph(FakeMedia *owner)
    : m_owner(owner)
{
}

FakeMediaGraph::~FakeMediaGraph()
{
    // Clears the owner's pointer only when this graph is still the newest one.
    if (m_owner && m_owner->current == this)
        m_owner->current = nullptr;
}

bool FakeMediaGraph::render(const QString &path, QString *error)
{
    file = path;
    if (!m_owner->renderError.isEmpty()) {
        *error = m_owner->renderError;
        return false;
    }
    length = m_owner->nextDuration;
    return true;
}

QString FakeMediaGraph::inaudibleReason() const
{
    return m_owner->inaudible;
}

void FakeMediaGraph::advance(double seconds)
{
    if (currentState == Running)
        at = std::min(length, at + seconds);
}

FakeMedia::FakeMedia()
{
    install();
}

FakeMedia::~FakeMedia()
{
    setMediaGraphFactory(nullptr);
}

void FakeMedia::install()
{
    setMediaGraphFactory([this]() -> std::unique_ptr<MediaGraph> {
        auto graph = std::make_unique<FakeMediaGraph>(this);
        current = graph.get();
        ++created;
        return graph;
    });
}
