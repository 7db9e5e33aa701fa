#include "KvoraApplication.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The user's data folder (~/.local/share/kvora) is named after it, however the program
    // was started.
    QApplication::setApplicationName(QStringLiteral("kvora"));
    kvora::KvoraApplication program;
    return program.run(application);
}
