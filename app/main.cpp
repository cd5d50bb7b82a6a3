#include "tform1.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Liberation Sans has Arial's metrics, close enough to the designed widths.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/pastrel-16.xpm"));
    icon.addFile(QStringLiteral(":/icons/pastrel-32.xpm"));
    QApplication::setWindowIcon(icon);

    TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
