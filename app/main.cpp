#include "application.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    prepareApplication();
    TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
