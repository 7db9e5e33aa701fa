// The floors of the start-up benchmark (bench_startup): the least a Qt Widgets program does to
// show its first window. "reference_window bare" shows an empty main window, "reference_window
// label" one holding a line of text, which also loads the fonts.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("reference"));
    if (argc > 1 && std::strcmp(argv[1], "label") == 0)
        window.setCentralWidget(new QLabel(QStringLiteral("Ведение домашнего бюджета")));
    window.show();
    return application.exec();
}
