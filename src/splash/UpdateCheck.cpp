#include "UpdateCheck.h"

#include "util/AppFolder.h"
#include "util/Dialogs.h"
#include "util/HttpClient.h"

bool DoesHTTPFileExist(const QString &url)
{
    return httpClient().probeHeaders(url).toUpper().contains(QLatin1String("200 OK"));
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
    return DoesHTTPFileExist(markerUrl()) ? Outcome::Current : Outcome::NewVersion;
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
