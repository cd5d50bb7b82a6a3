// The reference for bench/startup.sh: the least a Qt Widgets program does to show and
// paint a window of Pastrel's size with one label in it.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(441, 337);
    QLabel label(QStringLiteral("Pastrel"), &window);
    window.show();
    return QApplication::exec();
}
