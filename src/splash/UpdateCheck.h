#pragma once
// The check against the maker's web site: is the running version still the
// current one?
#include <QString>

// True when a GET of url completes and its response headers, upper-cased,
// hold "200 OK". Any failure is a plain false; nothing is told to the user.
// Events keep running while it waits.
bool DoesHTTPFileExist(const QString &url);

namespace UpdateCheck {

// The running version as major.minor.revision, e.g. "2.0.1".
QString versionText();
QString homePageUrl();
// The marker the web site keeps for every version that is still current.
QString markerUrl();

enum class Outcome {
    NoHomePage, // no connection, the site is not there, or it did not answer the marker
    Current,    // the marker of this version exists
    NewVersion, // the site answers that this version's marker is not found (404, 410)
};

// Probes the home page, then the marker.
Outcome probe();

QString noHomePageMessage();
QString newVersionMessage();

} // namespace UpdateCheck
