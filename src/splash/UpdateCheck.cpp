#include "UpdateCheck.h"

#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/HttpClient.h"

#include <QStringList>

namespace {

bool answeredOk(const QString &headers)
{
    return headers.toUpper().contains(QLatin1String("200 OK"));
}

// The status code of the answer's status line ("HTTP/1.1 404 Not Found");
// 0 when no answer came.
int statusCode(const QString &headers)
{
    const QString statusLine = headers.left(headers.indexOf(QLatin1String("\r\n")));
    const QStringList parts = statusLine.split(u' ', Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

} // namespace

bool DoesHTTPFileExist(const QString &url)
{
    return answeredOk(httpClient().probeHeaders(url));
}

namespace UpdateCheck {

QString versionText()
{
    return QStringLiteral(VALQUOR_VERSION);
}

QString homePageUrl()
{
    return AppFolder::webUrl(QStringLiteral("/valquor.htm"));
}

QString markerUrl()
{
    return AppFolder::webUrl(QStringLiteral("/download/currentversion/valquor/") + versionText());
}

Outcome probe()
{
    if (!DoesHTTPFileExist(homePageUrl()))
        return Outcome::NoHomePage;
    const QString marker = httpClient().probeHeaders(markerUrl());
    if (answeredOk(marker))
        return Outcome::Current;
    // Only the site saying that the marker is not there means a newer
    // version. A request that failed otherwise (no answer, a time-out, a
    // server error) proves nothing, and ending the program on it would send
    // the user after an update that does not exist.
    const int status = statusCode(marker);
    return status == 404 || status == 410 ? Outcome::NewVersion : Outcome::NoHomePage;
}

QString noHomePageMessage()
{
    return kAppTitle + QStringLiteral(" could not connect to home page...\r\n"
                                      "Please check your internet connection and try again.");
}

QString newVersionMessage()
{
    return kAppTitle + QStringLiteral(" new version is out...\r\nPlease update your software.");
}

} // namespace UpdateCheck
