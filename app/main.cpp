#include "application.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    prepareApplication();
    MainWindow window;
    window.show();
    QApplication::exec();
    return 0;
}
