#pragma once
// The pictures of the toolbar buttons and of the splash and About windows,
// drawn here with QPainter.

#include <QIcon>
#include <QPixmap>

namespace trev {

enum class ToolbarPicture { FileNew, FileOpen, FileSave, CopyGraph, CopyData, PrintPreview, PrintReport };

// A toolbar picture of size x size pixels.
QPixmap ToolbarPixmap(ToolbarPicture which, int size = 24);
QIcon ToolbarIcon(ToolbarPicture which);

// The program's emblem: a transducer stack sending a pulse, size x size pixels.
QPixmap EmblemPixmap(int size);

// The splash picture, 500 x 330 pixels.
QPixmap SplashPixmap();

}  // namespace trev
