#include "application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <span>

#include "icons/pastrel-pictures.h"

namespace {

// The designed family where it is installed, otherwise Liberation Sans, which has
// Arial's metrics, close enough to the designed widths. Chosen once here rather than
// by a substitution: a family missing from the font database costs fontconfig
// queries for every font the window loads. Asked of that one family: the list of
// every family would have fontconfig fill in the details of each.
QString defaultFamily()
{
    const QString designed = QStringLiteral("MS Sans Serif");
    return QFontDatabase::styles(designed).isEmpty() ? QStringLiteral("Liberation Sans") : designed;
}

// Fusion's group-box frame, drawn from Fusion's own picture the way Fusion draws it;
// the picture read by the built-in PNG reader, where Fusion reads it by file name,
// which loads every image-format plugin to ask whether it reads PNG.
class FusionGroupBoxFrame final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        if (element != PE_FrameGroupBox || !box || box->title().isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        qDrawBorderPixmap(painter, frameBelowTitle(option->rect, *box, option->fontMetrics), QMargins(6, 6, 6, 6),
                          picture());
    }

private:
    // Qt 6.4's Fusion hands over the whole box and starts the frame a little below
    // the title's line; Qt 6.8's hands over the frame itself, below the title.
    QRect frameBelowTitle(const QRect &handedOver, const QGroupBox &box, const QFontMetrics &title) const
    {
        if (handedOver != box.rect())
            return handedOver;
        constexpr int kTopMargin = 3;
        const int top = std::max(pixelMetric(PM_ExclusiveIndicatorHeight), title.height()) + kTopMargin;
        return handedOver.adjusted(0, top, 0, 0);
    }

    const QPixmap &picture() const
    {
        if (picture_.isNull()) {
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
            reader.setAutoDetectImageFormat(false);
            picture_ = QPixmap::fromImage(reader.read());
        }
        return picture_;
    }

    mutable QPixmap picture_;
};

// One of the icon's pictures, a row of palette characters a line.
QPixmap iconPicture(std::span<const char *const> rows)
{
    const int size = static_cast<int>(rows.size());
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto *pixel = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (const char *character = rows[y]; *character; ++character, ++pixel)
            *pixel = std::find_if(icon_pictures::kPalette.begin(), icon_pictures::kPalette.end(),
                                  [character](const auto &colour) { return colour.first == *character; })
                         ->second;
    }
    return QPixmap::fromImage(std::move(picture));
}

} // namespace

void prepareApplication()
{
    // The default font of the window, its boxes and tooltips. Not a style sheet, whose
    // style and per-widget polish cost a good part of the start-up.
    QFont font(defaultFamily());
    font.setPixelSize(11);
    QApplication::setFont(font);
    if (QApplication::style()->name() == u"fusion")
        QApplication::setStyle(new FusionGroupBoxFrame(QApplication::style()));
    QIcon icon;
    icon.addPixmap(iconPicture(icon_pictures::kPicture16));
    icon.addPixmap(iconPicture(icon_pictures::kPicture32));
    QApplication::setWindowIcon(icon);
}
