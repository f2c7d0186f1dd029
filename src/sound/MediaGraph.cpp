/*
 * Holds the single process-wide graph factory; createMediaGraph calls it, or gives null until one
 * is set.
 */
#include "MediaGraph.h"

namespace {
MediaGraphFactory &factory()
{
    static MediaGraphFactory f;
    return f;
}
} // namespace

void setMediaGraphFactory(MediaGraphFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<MediaGraph> createMediaGraph()
{
    return factory() ? factory()() : nullptr;
}
