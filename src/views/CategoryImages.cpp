/*
 * Paints the category and folder images with QPainter and keeps the results in function-level
 * statics. RowIcon joins a Folder pixmap and an Image pixmap into one icon and caches it by the
 * pair of folder state and image index. Nothing is painted before the first call, because a
 * QPixmap needs a running QGuiApplication. The caches have no lock, so calls belong on the GUI
 * thread.
 */
#include "CategoryImages.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <map>

namespace CategoryImages {
namespace {

// The index is used unchecked and must lie in 0..Count-1; Image sees to that. The half-pixel
// coordinates put the one-pixel outline on pixel centres, which keeps straight edges sharp under
// antialiasing.
QPixmap Draw(int index) {
  static const std::array<QColor, Count> colors = {
      QColor(0x3b, 0x7d, 0xd8), QColor(0xd8, 0x3b, 0x3b), QColor(0x3b, 0xa5, 0x5c), QColor(0xe0, 0x9a, 0x1f),
      QColor(0x8e, 0x4c, 0xc4), QColor(0x1f, 0xa3, 0xa8), QColor(0x6d, 0x6d, 0x6d), QColor(0xc4, 0x4c, 0x9a),
      QColor(0x7a, 0x5a, 0x2e), QColor(0x2e, 0x4a, 0x7a), QColor(0x9a, 0xb8, 0x1c), QColor(0xe0, 0x5f, 0x1f),
      QColor(0x4c, 0x4c, 0xc4), QColor(0x1c, 0x7a, 0x4a), QColor(0xb8, 0x1c, 0x4a), QColor(0x5f, 0x9e, 0xd8),
      QColor(0xd8, 0xc4, 0x3b)};
  QPixmap pixmap(Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(colors[static_cast<size_t>(index)].darker(140));
  p.setBrush(colors[static_cast<size_t>(index)]);
  // Three shapes in turn so that neighbouring images differ by more than colour.
  switch (index % 3) {
    // Index 3 is an ellipse again, like 0, but in another colour.
    case 0: p.drawEllipse(QRectF(2.5, 2.5, 11, 11)); break;
    case 1: p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2); break;
    default: {
      QPainterPath path;
      path.moveTo(8, 2);
      path.lineTo(14, 13.5);
      path.lineTo(2, 13.5);
      path.closeSubpath();
      p.drawPath(path);
    }
  }
  return pixmap;
}

QPixmap DrawFolder(bool open) {
  QPixmap pixmap(Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0xa0, 0x78, 0x20));
  p.setBrush(QColor(0xf2, 0xc8, 0x55));
  p.drawRect(QRectF(1.5, 3.5, 6, 2));
  if (open) {
    // The open body is one pixel narrower than the closed one, and the slanted flap reaches past
    // it to x = 15.
    p.drawRect(QRectF(1.5, 5.5, 12, 8));
    p.setBrush(QColor(0xfa, 0xdc, 0x80));
    QPainterPath flap;
    flap.moveTo(3.5, 8.5);
    flap.lineTo(15, 8.5);
    flap.lineTo(13.5, 13.5);
    flap.lineTo(1.5, 13.5);
    flap.closeSubpath();
    p.drawPath(flap);
  } else {
    p.drawRect(QRectF(1.5, 5.5, 13, 8));
  }
  return pixmap;
}

}  // namespace

QPixmap Image(int index) {
  // A bad index returns before the lookup, so it never enters the cache.
  if (index < 0 || index >= Count) return QPixmap();
  static std::map<int, QPixmap> cache;
  auto it = cache.find(index);
  if (it == cache.end()) it = cache.emplace(index, Draw(index)).first;
  return it->second;
}

QPixmap Folder(int state) {
  static const QPixmap closed = DrawFolder(false);
  static const QPixmap open = DrawFolder(true);
  // Any state other than 1 shows the closed folder.
  return state == 1 ? open : closed;
}

QIcon RowIcon(int folderState, int imageIndex) {
  static std::map<std::pair<int, int>, QIcon> cache;
  // All negative states look the same and share one entry: -1 and -5 with image 3 both become (-1,
  // 3).
  const auto key = std::make_pair(folderState < 0 ? -1 : folderState, imageIndex);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Two images and a gap of 2 make 34 by 16 pixels, with the category image starting at x = 18.
  // The left part stays transparent without a folder, so category images line up within their
  // rows.
  QPixmap pixmap(2 * Size + 2, Size);
  pixmap.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is turned into an icon.
    QPainter p(&pixmap);
    if (folderState >= 0) p.drawPixmap(0, 0, Folder(folderState));
    const QPixmap image = Image(imageIndex);
    if (!image.isNull()) p.drawPixmap(Size + 2, 0, image);
  }
  return cache.emplace(key, QIcon(pixmap)).first->second;
}

}  // namespace CategoryImages
