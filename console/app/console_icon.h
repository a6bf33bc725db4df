#pragma once
// The console's own icon, a receipt printer drawn as SVG in the console's resources.
#include <QIcon>
#include <QPixmap>

// The icon at the usual window and dialog sizes.
QIcon ConsoleIcon();
// The icon at `size` logical pixels, sharp on the screen's pixel ratio.
QPixmap ConsoleIconPixmap(int size);
