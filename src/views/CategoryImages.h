#pragma once
// The 17 small images a category can carry, and the two folder images of the
// category tree (closed, open). Drawn once, on first use.
#include <QIcon>
#include <QPixmap>

namespace CategoryImages {

constexpr int Count = 17;
constexpr int Size = 16;

// The image of that index; a null pixmap outside 0..Count-1.
QPixmap Image(int index);
// Folder state image: 0 closed, 1 open.
QPixmap Folder(int state);
// A row icon of the category tree: the folder state (or a blank when the
// node has no sub-nodes, state < 0) followed by the category image.
QIcon RowIcon(int folderState, int imageIndex);

}  // namespace CategoryImages
