#include "app/KvoraApplication.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char* argv[])
{
    // Fontconfig reads its configuration and lists the system's fonts while the connection to
    // the display comes up, on the other processor where there is one; the splash's first text
    // then finds the font database half built.
    std::thread fontList([] { FcInit(); });
    QApplication application(argc, argv);
    fontList.join();
    // The user's data folder (~/.local/share/kvora) is named after it, however the program
    // was started.
    QApplication::setApplicationName(QStringLiteral("kvora"));
    kvora::KvoraApplication program;
    return program.run(application);
}
