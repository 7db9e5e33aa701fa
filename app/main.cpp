#include "KvoraApplication.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    kvora::KvoraApplication program;
    return program.run(application);
}
