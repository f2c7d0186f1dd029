#include "ui/Art.h"
#include "ui/Forms.h"
#include "splash/StartWindow.h"
#include "sound/DesktopMediaGraph.h"
#include "util/DesktopSeams.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // MIDI must be seekable: prefer the WildMidi decoder over fluidsynth.
    // This has to be in place before the media backend starts.
    if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "wildmididec:MAX");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valquor"));
    QApplication::setOrganizationName(QStringLiteral("Valquor"));
    QApplication::setWindowIcon(Art::programIcon());
    // The program ends through its own exits, never by a last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    installDesktopSeams();
    installDesktopMediaGraph();

    Forms::start()->show();
    return app.exec();
}
