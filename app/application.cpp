#include "application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

void prepareApplication()
{
    // Liberation Sans has Arial's metrics, close enough to the designed widths.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/pastrel-16.png"));
    icon.addFile(QStringLiteral(":/icons/pastrel-32.png"));
    QApplication::setWindowIcon(icon);
}
